#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Builds everything, lays out the program folder and starts velkor.exe under Wine with
# ACP 936: on this display when there is one, else on a private Xvfb, where it takes a
# screenshot after a few seconds and prints its path.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
"$root/scripts/setup.sh" || exit 1
"$root/scripts/build.sh" || exit 1
export VELKOR_WINEPREFIX="$root/$B/win/wineprefix-run"
export VELKOR_PREFIX_KIND=user  # as a user's prefix is: Wine's usual window management
WINEPREFIX="$VELKOR_WINEPREFIX" "$root/scripts/wine-prefix.sh"
program="$root/$B/win/program"
winepath_of() { WINEPREFIX="$VELKOR_WINEPREFIX" WINEDEBUG=-all winepath -w "$1" 2>/dev/null; }
if [ -n "${DISPLAY:-}" ]; then
  cd "$program" && exec "$root/scripts/wine-run.sh" velkor.exe
fi
. "$root/scripts/xvfb.sh"
start_xvfb || exit 1
(cd "$program" && "$root/scripts/wine-run.sh" velkor.exe) &
sleep "${VELKOR_SHOT_DELAY:-8}"
shot="$root/$B/screenshot.png"
import -window root "$shot" && echo "screenshot: $shot"
# End it as the tray menu's exit command does, so the data file is written back.
"$root/scripts/wine-run.sh" "$root/$B/win/bin/velkorctl.exe" end 15
data="$program/vlkInfo.dat"
case "$(head -c 4 "$data" 2>/dev/null)" in
  KQRV) state=scrambled ;;
  VLKE) state="encrypted under the start-up password" ;;
  *) state="neither scrambled nor encrypted" ;;
esac
echo "data file $(winepath_of "$data"): $state"
WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -k 2>/dev/null
stop_xvfb
