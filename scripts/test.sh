#!/usr/bin/env bash
# Builds everything and runs every test: native cores (with sanitizers), short fuzzer runs,
# and the Win32 tests under Wine on a private Xvfb with the build tree's own Wine prefix.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" || exit 1

. "$root/scripts/xvfb.sh"
start_xvfb || exit 1
export VELKOR_WINEPREFIX="$root/build/win/wineprefix"
cleanup() { WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -k 2>/dev/null; stop_xvfb; }
trap cleanup EXIT
WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"

ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
