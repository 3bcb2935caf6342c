#!/usr/bin/env bash
# Makes the installer and the portable zip from a laid-out program folder:
#   make-packages.sh VERSION PROGRAM-FOLDER OUT-FOLDER VELKORCTL-EXE
# writes OUT-FOLDER/velkor-setup-VERSION.exe and OUT-FOLDER/velkor-VERSION-portable.zip.
# Only the program's own files go in (not a data file a test run left in the folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
version=$1 program=$2 out=$3 velkorctl=$4
files=(velkor.exe vlkhook.dll vlkIePlus.dll help.htm fastlog/fastlog.htm fastlog/velkor.gif)
for f in "${files[@]}"; do
  [ -f "$program/$f" ] || { echo "make-packages: $program/$f is missing" >&2; exit 1; }
done
mkdir -p "$out"
setup="$out/velkor-setup-$version.exe"
zip="$out/velkor-$version-portable.zip"

makensis -V2 -INPUTCHARSET UTF8 \
  "-DVERSION=$version" "-DPROGRAM_DIR=$program" "-DOUTFILE=$setup" \
  "-DICON=$root/res/images/app.ico" "-DVELKORCTL=$velkorctl" \
  "$here/velkor.nsi"

# The zip holds one folder, Velkor\, laid out as the installed program folder. Names are
# stored as UTF-8 with the zip's UTF-8 flag, so 自定义信息 unpacks right on any system.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Velkor/fastlog" "$stage/Velkor/自定义信息"
for f in "${files[@]}"; do cp "$program/$f" "$stage/Velkor/$f"; done
rm -f "$zip"
(cd "$stage" && LC_ALL=C.UTF-8 zip -q -r -X -UN=UTF8 "$zip" Velkor)
echo "installer: $setup ($(stat -c %s "$setup") bytes)"
echo "portable zip: $zip ($(stat -c %s "$zip") bytes)"
