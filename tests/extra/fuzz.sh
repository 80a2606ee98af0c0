#!/usr/bin/env bash
# Fuzzes each reader for a fixed time with libFuzzer (clang, address and undefined-behaviour
# sanitizers), each against its own checks or plain reference: the bitmap reader of the PDF writer, the
# line reader of the archives, the sort keys of the sorted lists, the readings of typed amounts. Builds in build/fuzz; a failure fails
# the run and leaves its input there.
set -euo pipefail
repo=${1:?repository root}
build="$repo/build/fuzz"
seconds=${FUZZ_SECONDS:-30}

cmake -S "$repo/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCORO_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >"$build/build.log" 2>&1 || {
    cat "$build/build.log"
    exit 1
}
cd "$build"
# target, its committed seeds ("-" for none), what it fuzzes
while read -r target seeds what; do
    # The committed seeds stay as they are; what the fuzzer finds goes into a scratch corpus.
    rm -rf "$build/corpus-$target"
    mkdir -p "$build/corpus-$target"
    ./"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$build/corpus-$target" $([ "$seeds" = - ] || echo "$repo/$seeds") 2>"$build/$target.log" || {
        tail -60 "$build/$target.log"
        echo "$what fuzzing found a failure" >&2
        exit 1
    }
    grep -E "^stat::number_of_executed_units|^Done" "$build/$target.log" || true
    echo "$what fuzzing: no failure in ${seconds} s"
done <<'TARGETS'
bmp_fuzzer tests/fuzz/corpus bitmap reader
lines_fuzzer - line reader
sort_fuzzer - sort key
importi_fuzzer tests/fuzz/corpus-importi amount reading
TARGETS
