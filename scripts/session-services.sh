# Sourced by the test and demo scripts: starts what a desktop session gives
# the program (an X display, a system tray, a sound server) when it is not
# there, and stops what it started on exit.

_gigbell_started_pids=()

_gigbell_stop_services() {
  for pid in "${_gigbell_started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  if [ -n "${_gigbell_pulse_started:-}" ]; then
    pulseaudio --kill 2>/dev/null || true
  fi
}
trap _gigbell_stop_services EXIT

start_display() {
  if [ -n "${DISPLAY:-}" ] && [ -z "${GIGBELL_OWN_DISPLAY:-}" ]; then
    return 0
  fi
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    _gigbell_started_pids+=($!)
    export DISPLAY=":$n"
    local i
    for i in $(seq 1 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && return 0
      sleep 0.1
    done
  done
  echo "could not start Xvfb" >&2
  return 1
}

start_tray() {
  # a dock that offers the system tray to the program
  trayer --edge top --align right --widthtype pixel --width 200 --heighttype pixel --height 24 \
    >/dev/null 2>&1 &
  _gigbell_started_pids+=($!)
  sleep 0.5
}

start_sound() {
  # a PulseAudio daemon whose only output is a null sink
  export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/gigbell-runtime.XXXXXX)}"
  chmod 700 "$XDG_RUNTIME_DIR"
  if ! pactl info >/dev/null 2>&1; then
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
      --load="module-null-sink sink_name=gigbell_null" \
      --load="module-native-protocol-unix" >/dev/null 2>&1 || true
    _gigbell_pulse_started=1
    local i
    for i in $(seq 1 50); do
      pactl info >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "warning: no sound server; sound tests will report it" >&2
  fi
}

start_marketplace() {
  # start_marketplace [test-marketplace options...]: the bundled test
  # marketplace on a free port, stopped with the rest; its address
  # (host:port) in $marketplace_site
  local log
  log=$(mktemp /tmp/gigbell-marketplace.XXXXXX)
  ./build/tools/test-marketplace/test-marketplace --port 0 "$@" >"$log" 2>&1 &
  _gigbell_started_pids+=($!)
  local i
  for i in $(seq 1 50); do
    grep -q "listening on" "$log" && break
    sleep 0.1
  done
  marketplace_site=$(sed -n 's|listening on http://\(.*\)/|\1|p' "$log")
  rm -f "$log"
}
