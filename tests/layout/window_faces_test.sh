#!/usr/bin/env bash
# The check of window faces on two small sets of windows: the clean one passes, and adding a file
# that names the other window's controls fails with exactly the places of expected.txt.
#   tests/layout/window_faces_test.sh
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/window_faces.py"

if ! out=$(python3 "$check" "$here/clean"); then
    echo "FAIL: the clean windows were refused:"
    echo "$out"
    exit 1
fi
out=$(python3 "$check" "$here/clean" "$here/naming")
status=$?
if [ "$status" -ne 1 ]; then
    echo "FAIL: the windows naming another window's controls gave status $status, not 1"
    echo "$out"
    exit 1
fi
if ! diff <(echo "$out") "$here/naming/expected.txt"; then
    echo "FAIL: the places found (<) differ from the expected ones (>)"
    exit 1
fi
echo "ok"
