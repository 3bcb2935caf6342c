#!/usr/bin/env bash
# Creates or brings up to date the Wine prefix named by WINEPREFIX: fonts for the dialogs'
# "宋体" and the side bar's vertical face, so that screenshots show readable Chinese; in a
# test prefix also no window-manager wait for hidden or destroyed windows on a bare Xvfb
# and no crash dialog.
# VELKOR_PREFIX_KIND: "test" (default: the tests and benchmarks) or "user" (the run
# command's prefix, kept as a user's would be).
# The ready marker holds the settings' version and the kind; a prefix made by an older
# version of this script gets the current settings on its next use.
set -eu
: "${WINEPREFIX:?}"
kind=${VELKOR_PREFIX_KIND:-test}
version=5
marker="$WINEPREFIX/.velkor-ready"
want="version $version $kind"
# Wine rewrites the "MS Shell Dlg" substitute whenever a program starts under another code
# page (a wine call without LC_ALL=zh_CN.UTF-8 in the run command's prefix); the menus then
# fall back to the outline face. Such a prefix is set up again. (The test prefix is only
# used through wine-run.sh, under the right code page.)
shell_dlg_kept() {
  [ "$kind" = test ] || grep -aq '^"MS Shell Dlg"="WenQuanYi Zen Hei Sharp"' "$WINEPREFIX/system.reg" 2>/dev/null
}
[ "$(cat "$marker" 2>/dev/null)" = "$want" ] && shell_dlg_kept && exit 0
rm -f "$marker"
mkdir -p "$WINEPREFIX"
exec 9>"$WINEPREFIX/.velkor-lock"
flock 9
[ "$(cat "$marker" 2>/dev/null)" = "$want" ] && exit 0
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
[ -f "$WINEPREFIX/system.reg" ] || wineboot -i >/dev/null 2>&1 || true

# The Song face the dialogs ask for, and the program's other faces, map to the bitmap-strike
# face of WenQuanYi Zen Hei: at 12 to 16 pixels it draws every stroke of GB2312 text in crisp
# black pixels, as the Song face's own bitmaps do; the outline face drops strokes there
# (显示 reads like 旦六) and the Ming outline faces come out faint grey.
song="WenQuanYi Zen Hei Sharp"
# "MS Shell Dlg", the face of menus, captions and message boxes, stands for SimSun here, and
# substitutions do not chain.
faces=("宋体" "SimSun" "新宋体" "NSimSun" "幼圆" "YouYuan" "MS Shell Dlg")
# Caption buttons draw their glyphs with Marlett; Debian's Wine ships the font in its data
# folder but does not find it there, so the close box showed an "r". The prefix's own font
# folder is searched.
for f in /usr/share/wine/fonts/marlett.ttf /usr/lib/wine/fonts/marlett.ttf; do
  if [ -f "$f" ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp -f "$f" "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf"
    break
  fi
done
# One registry file for all settings (one Wine start instead of one per value).
reg="$WINEPREFIX/drive_c/velkor-settings.reg"
{
  printf 'Windows Registry Editor Version 5.00\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontSubstitutes]\r\n'
  for face in "${faces[@]}"; do
    printf '"%s"="%s"\r\n"@%s"="@%s"\r\n' "$face" "$song" "$face" "$song"
  done
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n'
  # A test prefix: hiding or destroying a window that was ever active waits 2 s for a
  # window manager that a bare Xvfb does not have, unless Wine manages no window.
  if [ "$kind" = test ]; then printf '"Managed"="N"\r\n'; else printf '"Managed"=-\r\n'; fi
  printf '\r\n[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\r\n'
  # A test program that crashes ends with its backtrace on stderr instead of waiting, until
  # the test's time-out, behind a crash dialog that nobody sees.
  if [ "$kind" = test ]; then printf '"ShowCrashDialog"=dword:00000000\r\n'; else printf '"ShowCrashDialog"=-\r\n'; fi
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } > "$reg"
wine regedit /S "C:\\velkor-settings.reg" >/dev/null 2>&1 || true
rm -f "$reg"
# regedit says nothing of a failure: read one value back.
ok=0
wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' /v SimSun 2>/dev/null |
  grep -q "$song" && ok=1
# Written to disk before the prefix counts as ready; a wineserver kept running for a whole
# test run holds the settings itself, so it gets a bounded wait only.
timeout 20 wineserver -w 2>/dev/null || true
if [ "$ok" = 1 ]; then
  echo "$want" > "$marker"
else
  echo "wine-prefix: the settings did not go into $WINEPREFIX; the next run tries again" >&2
fi
