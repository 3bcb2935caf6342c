#!/usr/bin/env bash
# run-fuzzer.sh FUZZER WORKDIR SEEDDIR SECONDS: a short fixed-time libFuzzer run.
# New inputs go to WORKDIR so the committed seed corpus stays as it is; an input that
# breaks a property is written to WORKDIR-findings/ and named in the output.
set -eu
fuzzer=$1 work=$2 seeds=$3 secs=$4
mkdir -p "$work" "$work-findings"
exec "$fuzzer" -max_total_time="$secs" -print_final_stats=1 -artifact_prefix="$work-findings/" "$work" "$seeds"
