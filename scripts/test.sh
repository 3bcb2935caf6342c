#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Builds everything and runs every test: native cores (with sanitizers), short fuzzer runs,
# and the Win32 tests under Wine on a private Xvfb with the build tree's own Wine prefix,
# served by one wineserver kept running for the whole run.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" || exit 1

. "$root/scripts/xvfb.sh"
. "$root/scripts/wine-server.sh"
start_xvfb || exit 1
export VELKOR_WINEPREFIX="$root/$B/win/wineprefix"
cleanup() { stop_wineserver; stop_xvfb; }
trap cleanup EXIT
WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"
start_wineserver

ctest --test-dir "$B" --output-on-failure -j"$(nproc)" "$@"
