#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Builds everything and runs the benchmarks: the native ones (Google Benchmark, an
# optimised core) and the Win32 ones under Wine on a private Xvfb. Each prints its own
# times and ratios against its reference run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" >/dev/null || exit 1

for b in "$B"/native/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
done

. "$root/scripts/xvfb.sh"
start_xvfb || exit 1
export VELKOR_WINEPREFIX="$root/$B/win/wineprefix-bench"
trap 'WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -k 2>/dev/null; stop_xvfb' EXIT
WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"
for b in "$B"/win/bin/bench_*.exe; do
  case "$b" in *tray_reference*) continue;; esac  # the reference program of bench_startup
  echo "== $(basename "$b" .exe)"
  "$root/scripts/wine-run.sh" "$b"
done
