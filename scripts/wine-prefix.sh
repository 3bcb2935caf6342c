#!/usr/bin/env bash
# Creates the Wine prefix named by WINEPREFIX once: fonts for the dialogs' "宋体" and the
# side bar's vertical face, so that screenshots show readable Chinese.
set -eu
: "${WINEPREFIX:?}"
[ -f "$WINEPREFIX/.velkor-ready" ] && exit 0
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX/.velkor-lock"
flock 9
[ -f "$WINEPREFIX/.velkor-ready" ] && exit 0
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
wineboot -i >/dev/null 2>&1 || true
subst='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
for face in "宋体" "SimSun" "幼圆" "@宋体" "@幼圆"; do
  target="WenQuanYi Zen Hei"
  case "$face" in @*) target="@WenQuanYi Zen Hei";; esac
  wine reg add "$subst" /v "$face" /t REG_SZ /d "$target" /f >/dev/null 2>&1 || true
done
wineserver -w 2>/dev/null || true
touch "$WINEPREFIX/.velkor-ready"
