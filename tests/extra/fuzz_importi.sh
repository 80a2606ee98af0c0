#!/usr/bin/env bash
# Fuzzes the readings of typed amounts against their plain reference (see tests/fuzz/run.sh).
FUZZ_SECONDS=${FUZZ_SECONDS:-30} exec "${1:?repository root}/tests/fuzz/run.sh" "$1" importi_fuzzer corpus-importi \
    "amount reading"
