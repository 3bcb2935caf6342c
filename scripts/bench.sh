#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Builds everything and runs every benchmark program the build made: the native ones
# (build/native/bench_*: Google Benchmark over an optimised core) and the Win32 ones
# (build/win/bin/bench_*.exe) under Wine on a private Xvfb. A program named *_reference is
# the reference that another benchmark starts, not a benchmark of its own. Every benchmark
# prints its results as "ratio (ours / reference)" lines; they are gathered at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1

results=$(mktemp)
status=0
run_bench() {  # name, command...
  local name=$1; shift
  echo "== $name"
  "$@" 2>&1 | tee -a "$results.log"
  local rc=${PIPESTATUS[0]}
  [ "$rc" = 0 ] || { echo "$name ended with $rc"; status=1; }
  grep -a 'ratio (ours / reference)' "$results.log" | sed "s|^|$name  |" >> "$results"
  : > "$results.log"
}

for b in "$B"/native/bench_*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  case "$b" in *_reference) continue;; esac
  run_bench "$(basename "$b")" "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true --benchmark_color=false
done

. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-server.sh"
start_xvfb || exit 1
export VELKOR_WINEPREFIX="$root/$B/win/wineprefix-bench"
trap 'stop_wineserver; stop_xvfb; rm -f "$results" "$results.log"' EXIT
WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"
start_wineserver
for b in "$B"/win/bin/bench_*.exe; do
  [ -f "$b" ] || continue
  case "$b" in *_reference.exe) continue;; esac
  # From the bin folder: some benchmarks load the hook library that lies there.
  run_bench "$(basename "$b" .exe)" bash -c 'cd "$(dirname "$1")" && "$2" "./$(basename "$1")"' _ "$b" "$root/scripts/wine-run.sh"
done

echo
echo "== all results"
cat "$results"
exit $status
