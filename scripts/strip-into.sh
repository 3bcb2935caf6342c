#!/usr/bin/env bash
# strip-into.sh OBJCOPY STRIP SYMBOLDIR DIR FILE...: puts a stripped copy of each FILE that
# exists into DIR, and its debug information into SYMBOLDIR/<name>.debug, which the copy
# names in its .gnu_debuglink section (gdb: set debug-file-directory SYMBOLDIR).
set -eu
objcopy=$1 strip=$2 symbols=$3 dir=$4
shift 4
mkdir -p "$symbols" "$dir"
for f in "$@"; do
  [ -f "$f" ] || continue
  name=$(basename "$f")
  "$objcopy" --only-keep-debug "$f" "$symbols/$name.debug"
  "$strip" --strip-all -o "$dir/$name.tmp" "$f"
  (cd "$symbols" && "$objcopy" --add-gnu-debuglink="$name.debug" "$dir/$name.tmp")
  mv -f "$dir/$name.tmp" "$dir/$name"
done
