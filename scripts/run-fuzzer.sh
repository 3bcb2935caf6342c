#!/usr/bin/env bash
# run-fuzzer.sh FUZZER WORKDIR SEEDDIR SECONDS: a short fixed-time libFuzzer run.
# New inputs go to WORKDIR so the committed seed corpus stays as it is.
set -eu
fuzzer=$1 work=$2 seeds=$3 secs=$4
mkdir -p "$work"
exec "$fuzzer" -max_total_time="$secs" -print_final_stats=1 "$work" "$seeds"
