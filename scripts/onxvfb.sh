#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 2560x1600, 24 bits: room
# for a window at scale factor 2), with the openbox window manager when
# TQX_WM=openbox; the server ends with the command, whose exit status this
# returns. Each display test runs on its own
# server, so tests that read the screen never see another test's windows.
set -u
fdfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$fdfile" 2>/dev/null &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$fdfile"
}
trap cleanup EXIT
for _ in $(seq 400); do
  [ -s "$fdfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.025
done
display="$(head -n1 "$fdfile")"
if [ -z "$display" ]; then
  echo "onxvfb: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$display"
if [ "${TQX_WM:-}" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Ready once it has announced itself on the root window.
  for _ in $(seq 400); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.025
  done
fi
"$@"
