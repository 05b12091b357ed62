#!/usr/bin/env bash
# Shows Gigbell's news through a real notification server: dunst on a private
# display and a private session bus. Saves the screen with the bubbles and the
# window that a click on a bubble opened: notify-shots.sh [folder]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-/tmp/gigbell-notify-shots}")
mkdir -p "$out"
source scripts/session-services.sh
start_display

conf=$(mktemp)
trap 'rm -f "$conf"' EXIT
# a click on a bubble runs its default action, as on GNOME and Plasma
cat >"$conf" <<'CONF'
[global]
    origin = top-right
    offset = 10x40
    width = 360
    font = DejaVu Sans 10
    frame_width = 1
    mouse_left_click = do_action, close_current
    mouse_right_click = close_all
CONF
dbus-run-session --config-file="$PWD/tests/privatebus.conf" -- bash -c '
  dunst -config "$1" &
  dunst_pid=$!
  sleep 1
  ./build/tools/notify-shots/notify-shots "$2" 1100 60
  rc=$?
  kill $dunst_pid
  exit $rc' _ "$conf" "$out"
