#!/usr/bin/env bash
# For work on one part: builds only the named targets and runs only the matching tests,
# in a build folder of one's own, on a private Xvfb with that tree's Wine prefix.
#   VELKOR_BUILD_DIR=build-me bash scripts/dev-test.sh win "win_controls_tests" "win_controls"
#   VELKOR_BUILD_DIR=build-me bash scripts/dev-test.sh native "native_controls_tests" "native_controls|Gif"
# Arguments: tree (native, fuzz or win), targets (space-separated, quoted), ctest -R regex.
# The trees are configured by scripts/build.sh once (it builds everything).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
tree=$1 targets=$2 regex=${3:-}
jobs=${VELKOR_JOBS:-6}
[ -f "$B/$tree/CMakeCache.txt" ] || { echo "configure first: VELKOR_BUILD_DIR=$B bash scripts/build.sh" >&2; exit 1; }
cmake -S . -B "$B/$tree" >/dev/null || exit 1
for t in $targets; do cmake --build "$B/$tree" --target "$t" -j"$jobs" || exit 1; done
[ -n "$regex" ] || exit 0
if [ "$tree" = win ]; then
  . "$root/scripts/xvfb.sh"
  start_xvfb || exit 1
  export VELKOR_WINEPREFIX="$root/$B/win/wineprefix"
  trap 'WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -k 2>/dev/null; stop_xvfb' EXIT
  WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"
fi
ctest --test-dir "$B/$tree" --output-on-failure -R "$regex" "${@:4}"
