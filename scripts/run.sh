#!/usr/bin/env bash
# Installs what is missing, builds Tacta and starts it.
# Without a desktop session (no X11 or Wayland display) it starts a virtual X
# server and a private sound server first, and says so; without a session bus,
# a private one. Ctrl+C ends Tacta first, then the servers started here.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --no-test-desktops

build=${TACTA_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTACTA_TESTS=OFF -DTACTA_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
export TACTA_RESOURCE_DIR=${TACTA_RESOURCE_DIR:-$(cd "$build" && pwd)/share/tacta}

cleanup=()
runtime=
finish() {
  for pid in "${cleanup[@]}"; do
    kill "$pid" 2>/dev/null || true
    # The sound server's socket lives in the runtime folder: let it go first.
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  done
  if [ -n "$runtime" ]; then rm -rf "$runtime"; fi
}
trap finish EXIT

# The servers run in sessions of their own, so that Ctrl+C in the terminal
# reaches Tacta alone: the servers go after it has ended (finish), and it never
# sees its display or sound server vanish under it.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No desktop session found: starting a virtual X server (Xvfb) for Tacta."
  exec 3< <(exec setsid Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp 2>/dev/null)
  # Our own server's process, not whichever Xvfb started last.
  cleanup+=("$!")
  read -r display <&3
  export DISPLAY=":$display"
  echo "Virtual display: $DISPLAY (type there with: DISPLAY=$DISPLAY xdotool type hello)"
fi

# Without a session bus, the first program to ask would have one started for
# it (dbus-launch), which outlives this run and leaves a file in ~/.dbus.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ ! -S "${XDG_RUNTIME_DIR:-/nonexistent}/bus" ]; then
  echo "No session bus found: starting a private one."
  exec 4< <(exec setsid dbus-daemon --session --nofork --nopidfile --print-address=1 2>/dev/null)
  cleanup+=("$!")
  read -r address <&4
  export DBUS_SESSION_BUS_ADDRESS=$address
fi

if ! pactl info >/dev/null 2>&1; then
  echo "No sound server found: starting a private PulseAudio server with a silent output."
  runtime=$(mktemp -d)
  export XDG_RUNTIME_DIR=$runtime
  export PULSE_RUNTIME_PATH=$runtime/pulse
  setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    -L "module-native-protocol-unix socket=$runtime/pulse/native" \
    -L "module-null-sink sink_name=tacta_out" >/dev/null 2>&1 &
  cleanup+=("$!")
  export PULSE_SERVER="unix:$runtime/pulse/native"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
fi

"$build/bin/tacta" "$@"
