#!/usr/bin/env bash
# Release test: the installer, the uninstaller and the portable zip in a Wine prefix of
# their own, made fresh for the run, driven from outside as a user's machine sees them.
#   release_test.sh WIN-BUILD-FOLDER VERSION
# Prints the packages' sizes and the install and uninstall times.
set -uo pipefail
B=$1 version=$2
root=$(cd "$(dirname "$0")/../../.." && pwd)
setup="$B/packages/velkor-setup-$version.exe"
zip="$B/packages/velkor-$version-portable.zip"
ctl="$B/bin/velkorctl.exe"
export WINEPREFIX="$B/release-prefix"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
log="$B/release-test.log"
: > "$log"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }
# Every Wine call writes to the log, so the wineserver it starts never holds the test
# runner's pipe; wait_idle then waits for the prefix's processes and server to end, which
# also writes the registry files.
w() { wine "$@" >>"$log" 2>&1 </dev/null; }
wait_idle() { wineserver -w >>"$log" 2>&1; }
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
# Registry files hold keys as [Path\\With\\Doubled\\Backslashes]; letter case is ignored.
reg_has() { grep -qiF "$2" "$WINEPREFIX/$1.reg"; }
reg_lacks() { ! reg_has "$@"; }
scrambled_length() { od -An -tu4 -j4 -N4 "$1" | tr -d ' '; }
is_scrambled() { [ "$(head -c 4 "$1" 2>/dev/null)" = KQRV ]; }

for f in "$setup" "$zip" "$ctl"; do [ -f "$f" ] || { echo "missing $f"; exit 1; }; done
if [ -z "${DISPLAY:-}" ]; then
  . "$root/scripts/xvfb.sh"
  start_xvfb || exit 1
  trap 'wineserver -k 2>/dev/null; stop_xvfb' EXIT
else
  trap 'wineserver -k 2>/dev/null' EXIT
fi
wineserver -k 2>/dev/null
rm -rf "$WINEPREFIX"
VELKOR_PREFIX_KIND=test "$root/scripts/wine-prefix.sh" >>"$log" 2>&1 || { echo "no prefix"; exit 1; }
wait_idle

C="$WINEPREFIX/drive_c"
if [ -d "$C/Program Files (x86)" ]; then pf="Program Files (x86)"; else pf="Program Files"; fi
inst="$C/$pf/Velkor"
inst_win="C:\\$pf\\Velkor"
menu="$C/ProgramData/Microsoft/Windows/Start Menu/Programs/Velkor"
page="$C/windows/temp/TestMail.htm"
ours_key='Internet Explorer\\MenuExt\\TestMail]'
other_key='Internet Explorer\\MenuExt\\OtherTool]'
clsid='{4778AFE0-2289-11D0-8AEC-00A0C90C9246}'
uninstall_key='CurrentVersion\\Uninstall\\Velkor]'
settings_key='kqrvSoft\\velkorini]'

# Another program's context-menu entry and the program's settings, as a user's machine has.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\MenuExt\\OtherTool]\r\n@="C:\\\\other\\\\page.htm"\r\n"contexts"=dword:00000004\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\kqrvSoft\\velkorini]\r\n"configpsw"="no"\r\n' > "$C/fixture.reg"
w regedit /S 'C:\fixture.reg'

# ---- install
t0=$(now); w "$setup" /S; t1=$(now)
install_time=$(seconds "$t0" "$t1")
for f in velkor.exe vlkhook.dll vlkIePlus.dll help.htm fastlog/fastlog.htm fastlog/velkor.gif uninstall.exe; do
  check "installed $f under $pf" test -s "$inst/$f"
done
check "empty note folder installed" test -d "$inst/自定义信息"
check "Start-menu entry" test -f "$menu/Velkor.lnk"

# A record through a fixture data file (plain: the program reads it and scrambles it), with
# text after the last separator that a save drops; and one note.
record=$'1TestMail;alice;pa"ss;'
trailer='left over'
printf '%s%s\r\n' "$record" "$trailer" > "$inst/vlkInfo.dat"
saved_length=$(( ${#record} + 2 ))
printf '备忘内容' > "$inst/自定义信息/备忘.txt"
printf '[搜索引擎]\r\nindex=1\r\n0=Bing;https://www.bing.com;;\r\n' > "$inst/urls.nvi"
printf 'an older data file the program could not read' > "$inst/vlkInfo.dat.unreadable"

# ---- start from the Start-menu entry
w "$ctl" start-link "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs\\Velkor\\Velkor.lnk"
check "started from the Start menu: bridge window and tray icon" w "$ctl" wait 30
check "fill page written for the fixture's login" grep -q alice "$page"
check "context-menu entry registered while running" \
  w reg query 'HKCU\Software\Microsoft\Internet Explorer\MenuExt\TestMail'
check "toolbar button class registered while running" \
  w reg query "HKCR\\CLSID\\$clsid\\InprocServer32" /reg:32
check "toolbar button extension registered while running" \
  w reg query "HKLM\\SOFTWARE\\Microsoft\\Internet Explorer\\Extensions\\$clsid" /reg:32

# ---- uninstall, keeping the data, while the program runs
t0=$(now); w "$inst_win\\uninstall.exe" /S; wait_idle; t1=$(now)
uninstall_time=$(seconds "$t0" "$t1")
left=$(cd "$inst" 2>/dev/null && LC_ALL=C ls -A | tr '\n' ' ')
# The hook library stays mapped into the programs that ran while the hooks were set, so it
# may go only at the next restart.
if [ -e "$inst/vlkhook.dll" ]; then
  echo "note: vlkhook.dll was still in use; it goes at the restart"
  w wineboot -r; wait_idle
  left=$(cd "$inst" 2>/dev/null && LC_ALL=C ls -A | tr '\n' ' ')
fi
check "only the data is left in the program folder (left: $left)" \
  test "$left" = "urls.nvi vlkInfo.dat vlkInfo.dat.unreadable 自定义信息 "
check "Start-menu entries removed" test ! -e "$menu"
check "fill page removed" test ! -e "$page"
check "data file kept, scrambled" is_scrambled "$inst/vlkInfo.dat"
check "data file saved by the program's exit before removal" \
  test "$(scrambled_length "$inst/vlkInfo.dat")" = "$saved_length"
check "note kept" test -f "$inst/自定义信息/备忘.txt"
check "the program's context-menu entry removed" reg_lacks user "$ours_key"
check "another program's context-menu entry kept" reg_has user "$other_key"
check "toolbar button class and extension removed" reg_lacks system "$clsid"
check "Add/Remove Programs entry removed" reg_lacks system "$uninstall_key"
check "settings kept with the data" reg_has system "$settings_key"

# ---- install again over the kept data, then uninstall with the data
w "$setup" /S; wait_idle
check "data file survives a reinstall" test "$(scrambled_length "$inst/vlkInfo.dat")" = "$saved_length"
entry=$(K="$uninstall_key" awk 'index(tolower($0), tolower(ENVIRON["K"])) { on = 1; next } /^\[/ { on = 0 } on' "$WINEPREFIX/system.reg")
for value in '"DisplayName"="Velkor '"$version"'"' '"DisplayVersion"="'"$version"'"' \
             '"Publisher"="kqrvSoft"' '"DisplayIcon"="' '"UninstallString"="\"' '"EstimatedSize"=dword:'; do
  check "Add/Remove Programs: $value" grep -qF -- "$value" <<<"$entry"
done
size_kb=$(grep -o '"EstimatedSize"=dword:[0-9a-f]*' <<<"$entry" | cut -d: -f2)
check "EstimatedSize counts the program folder" test "$(( 16#${size_kb:-0} ))" -ge $(( $(du -sk --apparent-size "$inst/velkor.exe" | cut -f1) ))
w "$inst_win\\uninstall.exe" /S /REMOVEDATA=1; wait_idle
check "remove-data: program folder gone with data and notes" test ! -e "$inst"
check "remove-data: settings removed" reg_lacks system "$settings_key"
check "remove-data: another program's entry still kept" reg_has user "$other_key"

# ---- portable zip in a folder with spaces and Chinese characters
carry="$C/users/Public/我的 便携 程序"
mkdir -p "$carry"
unzip -q "$zip" -d "$carry"
printf '%s%s\r\n' "$record" "$trailer" > "$carry/Velkor/vlkInfo.dat"
check "zip unpacked with the note folder" test -d "$carry/Velkor/自定义信息"
(cd "$C" && wine "C:\\users\\Public\\我的 便携 程序\\Velkor\\velkor.exe" >>"$log" 2>&1 </dev/null &)
check "portable program runs: bridge window and tray icon" w "$ctl" wait 30
check "portable program's fill page written" grep -q alice "$page"
check "portable program ends through its exit command" w "$ctl" end 20
check "portable program saved its data beside itself" \
  test "$(scrambled_length "$carry/Velkor/vlkInfo.dat")" = "$saved_length"
wait_idle

echo "installer: $(stat -c %s "$setup") bytes, portable zip: $(stat -c %s "$zip") bytes"
echo "install (silent): ${install_time} s, uninstall (silent, program running): ${uninstall_time} s"
[ "$failures" = 0 ] || { echo "$failures checks failed (Wine log: $log)"; exit 1; }
echo "release test passed"
