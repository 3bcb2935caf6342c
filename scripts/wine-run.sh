#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's own prefix, with ACP 936.
# Used by CTest as the cross-compiling emulator and by the run script.
# VELKOR_WINEPREFIX selects the prefix (default: wineprefix beside this build tree).
set -u
here=$(cd "$(dirname "$0")" && pwd)
: "${VELKOR_WINEPREFIX:?VELKOR_WINEPREFIX must name the Wine prefix}"
export WINEPREFIX="$VELKOR_WINEPREFIX"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export LC_ALL=zh_CN.UTF-8
"$here/wine-prefix.sh" >/dev/null 2>&1 || true
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" wine "$@"
fi
exec wine "$@"
