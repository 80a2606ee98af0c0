#!/usr/bin/env bash
# Runs one fuzz target of this folder for a fixed time with libFuzzer (clang, address and
# undefined-behaviour sanitizers): run.sh REPO TARGET SEEDS WHAT. Builds in build/fuzz; a failure
# fails the run and leaves its input there. SEEDS is a folder of tests/fuzz; WHAT names the target
# in the messages. FUZZ_SECONDS sets the time (45 s unless told).
set -euo pipefail
repo=${1:?repository root}
target=${2:?fuzz target}
seeds=${3:?seed folder}
what=${4:?what is fuzzed}
build="$repo/build/fuzz"
seconds=${FUZZ_SECONDS:-45}

mkdir -p "$build"
cmake -S "$repo/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFISCORO_WERROR=ON >/dev/null
cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)" >"$build/build-$target.log" 2>&1 || {
    cat "$build/build-$target.log"
    exit 1
}
# The committed seeds stay as they are; what the fuzzer finds goes into a scratch corpus.
rm -rf "$build/corpus-$target"
mkdir -p "$build/corpus-$target"
cd "$build"
"./$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    "$build/corpus-$target" "$repo/tests/fuzz/$seeds" 2>"$build/fuzz-$target.log" || {
    tail -60 "$build/fuzz-$target.log"
    echo "$what fuzzing found a failure" >&2
    exit 1
}
grep -E "^stat::number_of_executed_units|^Done" "$build/fuzz-$target.log" || true
echo "$what fuzzing: no failure in ${seconds} s"
