#!/usr/bin/env bash
# Fuzzes the bitmap reader of the PDF writer for a fixed time with libFuzzer (clang, address and
# undefined-behaviour sanitizers). Builds in build/fuzz; a crash fails the run and leaves its input there.
set -euo pipefail
repo=${1:?repository root}
build="$repo/build/fuzz"
seconds=${FUZZ_SECONDS:-45}

cmake -S "$repo/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCORO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$build/build.log" 2>&1 || {
    cat "$build/build.log"
    exit 1
}
# The committed seeds stay as they are; what the fuzzer finds goes into a scratch corpus.
rm -rf "$build/corpus"
mkdir -p "$build/corpus"
cd "$build"
./bmp_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$build/corpus" "$repo/tests/fuzz/corpus" 2>"$build/fuzz.log" || {
    tail -60 "$build/fuzz.log"
    echo "bitmap reader fuzzing found a failure" >&2
    exit 1
}
grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz.log" || true
echo "bitmap reader fuzzing: no failure in ${seconds} s"
