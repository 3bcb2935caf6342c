#!/usr/bin/env bash
# copy-targets.sh DIR FILE...: copies each FILE that exists into DIR.
dir=$1; shift
for f in "$@"; do [ -f "$f" ] && cp -f "$f" "$dir/"; done
exit 0
