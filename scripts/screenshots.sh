#!/usr/bin/env bash
# VELKOR_BUILD_DIR (default build) names the folder of the build trees.
# Remakes the README's screenshots (docs/screenshots/*.png) from the built program: starts
# velkor.exe with sample data on a private Xvfb, in a Wine prefix of its own, and drives it
# from outside as a user does: a real click on a picker button, keys in its menu, the tray
# icon's notification for the tray menu, the tray commands for the navigation window and
# the editor, clicks on the editor's page tabs. Each picture is cut to its window.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
B="${VELKOR_BUILD_DIR:-build}"
out="$root/docs/screenshots"
"$root/scripts/setup.sh" || exit 1
if [ ! -f "$B/win/CMakeCache.txt" ]; then
  cmake -S . -B "$B"/win -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null || exit 1
fi
cmake --build "$B"/win --target program_folder velkorctl -j"${VELKOR_JOBS:-$(nproc)}" >/dev/null || exit 1

export WINEPREFIX="$root/$B/win/wineprefix-shots"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=zh_CN.UTF-8
# A fresh prefix each time: the pictures then depend on nothing a former run left there.
WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null
rm -rf "$WINEPREFIX"
VELKOR_PREFIX_KIND=test "$root/scripts/wine-prefix.sh" || exit 1
ctl="$root/$B/win/bin/velkorctl.exe"
log="$root/$B/win/screenshots.log"
: > "$log"
c() { wine "$ctl" "$@" 2>>"$log" </dev/null | tr -d '\r' | tail -n 1; }

# A program folder of its own, with sample data (GB2312 text, CR LF lines).
folder="$root/$B/win/shots-program"
rm -rf "$folder"
cp -r "$root/$B/win/program" "$folder"
rm -f "$folder"/vlkInfo.dat* "$folder"/urls.nvi* "$folder"/自定义信息/*
gb() { iconv -f UTF-8 -t GB2312 | sed 's/$/\r/'; }
gb > "$folder/vlkInfo.dat" <<'DATA'
1新浪邮箱;zhang.wei;mima123;
1网上银行;zhangwei88;abc@2024;
1技术论坛;xiaozhang;p@ss;
2我的资料;张伟;1985-06-18;110101198506180011;北京某科技公司;北京市海淀区中关村大街1号;100080;010-62345678;http://www.example.com;zhangwei@example.com;无;
2家人;李娜;1987-03-02;110101198703020022;北京某中学;北京市海淀区中关村大街1号;100080;010-62345679;;lina@example.com;;
3工资卡;6222 0000 1111 2222;135790;
3信用卡;4512 3400 5678 9012;246801;
DATA
printf '北京市海淀区中关村大街1号' | iconv -f UTF-8 -t GB2312 > "$folder/自定义信息/常用地址.txt"
printf '每周五下午三点例会' | iconv -f UTF-8 -t GB2312 > "$folder/自定义信息/备忘.txt"
gb > "$folder/urls.nvi" <<'DATA'
[搜索引擎]
index=11
0=百度;http://www.baidu.com;;
1=必应;https://www.bing.com;;
[软件下载]
index=1
0=华军软件园;http://www.onlinedown.net;;
[综合站点]
index=11
0=新浪;http://www.sina.com.cn;门户;
1=搜狐;http://www.sohu.com;;
DATA

. "$root/scripts/xvfb.sh"
start_xvfb || exit 1
trap 'c end 20 >/dev/null; wineserver -k 2>/dev/null; stop_xvfb' EXIT
(cd "$folder" && wine velkor.exe >>"$log" 2>&1 </dev/null &)
c wait 40 || { echo "velkor did not start"; exit 1; }
sleep 2
mkdir -p "$out"
# shot NAME KIND: the screen cut to the program's visible windows of that kind.
shot() {
  local geometry
  geometry=$(c rect "$2")
  case "$geometry" in
    *x*+*+*) import -window root -crop "$geometry" +repage "$out/$1.png" && echo "$out/$1.png ($geometry)" ;;
    *) echo "no picture for $1: $geometry" ;;
  esac
}
key() { xdotool key --delay 150 "$@"; sleep 0.5; }

# The editor's pages, in tab order.
c command 32773; sleep 2
pages=(editor-1-login editor-2-personal editor-3-wallet editor-4-bookmarks editor-5-notes editor-6-options editor-7-about)
for i in "${!pages[@]}"; do
  # shellcheck disable=SC2046
  xdotool mousemove $(c tab-point "$i"); sleep 0.3
  xdotool mousedown 1; sleep 0.2; xdotool mouseup 1; sleep 0.8
  shot "${pages[$i]}" editor
done
# close the editor
key Escape; sleep 1

# The picker with its login menu and one login's submenu open.
c click 1011; sleep 1
xdotool mousemove 700 600; sleep 0.5   # off the button, so its tooltip goes
key Down Right
shot picker-menu picker+menus
key Escape Escape

# The tray menu, opened where the mouse rests.
xdotool mousemove 700 500; sleep 0.3
c tray-menu; sleep 1
shot tray-menu menus
key Escape

# The navigation window at its screen edge, shown by touching the edge.
c command 32772; sleep 1
xdotool mousemove 0 400; sleep 1.5
shot navigator navigator
