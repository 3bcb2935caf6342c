#!/usr/bin/env bash
# Sourced: starts a private Xvfb on a free display and exports DISPLAY; stop_xvfb ends it.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    VELKOR_XVFB_PID=$!
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    if kill -0 "$VELKOR_XVFB_PID" 2>/dev/null; then export DISPLAY=":$n"; return 0; fi
  done
  echo "no free display for Xvfb" >&2; return 1
}
stop_xvfb() { [ -n "${VELKOR_XVFB_PID:-}" ] && kill "$VELKOR_XVFB_PID" 2>/dev/null; VELKOR_XVFB_PID=; }
