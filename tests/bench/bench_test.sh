#!/usr/bin/env bash
# Runs one benchmark program once, as the test command does: on small archives (FISCORO_BENCH_PROVA),
# Google Benchmark's loops cut short, within a time limit. Fails when the program does not end in time,
# ends with an error, or does not print every figure that the list gives for it, each with a number;
# a figure the list does not know fails too, so that the list stays whole.
#   bench_test.sh PROGRAM LIST [SECONDS]
set -uo pipefail
exe=$1
list=$2
limit=${3:-120}
name=$(basename "$exe")
out=$(mktemp)
trap 'rm -f "$out"' EXIT

FISCORO_BENCH_PROVA=1 QT_QPA_PLATFORM=offscreen timeout --kill-after=10 "$limit" "$exe" \
    --benchmark_min_time=0.01 >"$out" 2>&1
rc=$?
fail=0
if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then
    echo "$name did not end within $limit s"
    fail=1
elif [ "$rc" -ne 0 ]; then
    echo "$name ended with status $rc"
    fail=1
fi

expected=$(awk -v n="$name" '$1 == n { print $2 }' "$list" | sort)
printed=$(sed -n 's/^figure \([^:]*\):.*/\1/p' "$out" | sort)
if [ -z "$expected" ]; then
    echo "$list gives no figure for $name"
    fail=1
fi
for figure in $expected; do
    if ! grep -Eq "^figure $figure: -?[0-9]+(\.[0-9]+)?( |$)" "$out"; then
        echo "$name printed no number for the figure $figure"
        fail=1
    fi
done
for figure in $(comm -13 <(echo "$expected") <(echo "$printed")); do
    echo "$name printed the figure $figure, which $list does not give"
    fail=1
done
if [ "$fail" -ne 0 ]; then
    echo "--- what $name printed (its end) ---"
    tail -n 40 "$out"
fi
exit "$fail"
