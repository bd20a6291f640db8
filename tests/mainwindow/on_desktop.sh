#!/bin/sh
# Runs a command on an X desktop of its own: Xvfb (1280 x 1024 at 96 dpi) with
# openbox, inside a session bus of its own; both are stopped afterwards, by
# their process ids.
set -eu
folder=$(mktemp -d)
xvfb="" wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -dpi 96 3>"$folder/display" >/dev/null 2>&1 &
xvfb=$!
tries=0
until [ -s "$folder/display" ]; do
  tries=$((tries + 1))
  [ $tries -gt 100 ] && { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$folder/display")"
export DISPLAY
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 0.5
status=0
dbus-run-session -- "$@" || status=$?
exit $status
