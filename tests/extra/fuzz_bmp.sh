#!/usr/bin/env bash
# Fuzzes the bitmap reader of the PDF writer (see tests/fuzz/run.sh).
exec "${1:?repository root}/tests/fuzz/run.sh" "$1" bmp_fuzzer corpus "bitmap reader"
