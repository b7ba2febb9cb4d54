#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb, 2560x1600, 24 bits: room
# for a window at scale factor 2), with the openbox window manager when
# TQX_WM=openbox; the server ends with the command, whose exit status this
# returns. Each display test runs on its own
# server, so tests that read the screen never see another test's windows.
#
# The display number is claimed through the X server's lock file
# (/tmp/.X<n>-lock), tried from a number drawn from this script's process id
# upwards. A server started with -displayfd takes no lock file and, finding a
# number's socket file left by a server that is just ending, takes that
# number; the ending server then removes the new one's socket file.
# -noreset: by default the server starts afresh whenever its last client
# leaves, and a client that connects meanwhile is refused (a window manager
# started just after a probe, an editor started beside a window search).
set -u
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
n=$((100 + $$ % 800))
for _ in $(seq 100); do
  Xvfb ":$n" -noreset -screen 0 2560x1600x24 -nolisten tcp 2>/dev/null &
  xvfb=$!
  # Ours once the lock names this server and a client gets an answer on the
  # display; taken when the server ends first (the number is in use).
  for _ in $(seq 400); do
    kill -0 "$xvfb" 2>/dev/null || break
    if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb" ] \
       && xdpyinfo -display ":$n" >/dev/null 2>&1 && kill -0 "$xvfb" 2>/dev/null; then
      break 2
    fi
    sleep 0.025
  done
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  xvfb=""
  n=$((n + 1))
done
if [ -z "$xvfb" ]; then
  echo "onxvfb: Xvfb did not start" >&2
  exit 1
fi
export DISPLAY=":$n"
if [ "${TQX_WM:-}" = openbox ]; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Ready once it has announced itself on the root window. A busy machine
  # may take seconds; a test meant for a window manager never runs without.
  ready=""
  for _ in $(seq 2400); do
    kill -0 "$wm" 2>/dev/null || break
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { ready=1; break; }
    sleep 0.025
  done
  if [ -z "$ready" ]; then
    echo "onxvfb: openbox did not start" >&2
    exit 1
  fi
fi
"$@"
