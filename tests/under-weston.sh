#!/usr/bin/env bash
# Runs a command as a client of a headless Weston compositor of its own, with
# Qt's Wayland plug-in: under-weston.sh COMMAND [ARGS...]
set -u
runtime=$(mktemp -d /tmp/gigbell-wayland.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime
weston --backend=headless-backend.so --socket=wayland-gigbell --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-gigbell" ] && break; sleep 0.1; done
if [ ! -S "$runtime/wayland-gigbell" ]; then
  echo "under-weston: weston did not start" >&2
  cat "$runtime/weston.log" >&2
  kill "$weston_pid" 2>/dev/null
  exit 1
fi
export WAYLAND_DISPLAY=wayland-gigbell QT_QPA_PLATFORM=wayland
unset DISPLAY
"$@"
rc=$?
kill "$weston_pid" 2>/dev/null
wait "$weston_pid" 2>/dev/null
rm -rf "$runtime"
exit $rc
