#!/usr/bin/env bash
# Sourced: start_wineserver keeps one wineserver of VELKOR_WINEPREFIX running for a whole
# test run, with every standard stream on /dev/null. A wineserver that a test program starts
# itself inherits that program's output pipe, so the test runner waits for it to exit
# (about 2 s per program). One trivial program starts Wine's own services on it the same
# way; without it the first test program starts them and hands them its pipes.
# stop_wineserver ends that prefix's wineserver only.
start_wineserver() {
  : "${VELKOR_WINEPREFIX:?}"
  WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -p </dev/null >/dev/null 2>&1
  WINEPREFIX="$VELKOR_WINEPREFIX" WINEDEBUG=-all LC_ALL=zh_CN.UTF-8 \
    WINEDLLOVERRIDES="mscoree,mshtml=" wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true
}
stop_wineserver() {
  [ -n "${VELKOR_WINEPREFIX:-}" ] && WINEPREFIX="$VELKOR_WINEPREFIX" wineserver -k 2>/dev/null
  return 0
}
