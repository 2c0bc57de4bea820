# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Sourced after private_pulse.sh to run the same checks on PipeWire, as most desktops now have
# it: start_pulse and stop_pulse here start and stop a private D-Bus, PipeWire, its session
# manager WirePlumber and its PulseAudio server (so pactl, parec and sound_reaches work alike),
# all in a temporary folder and stopped by their process ids.
#   pulse_folder=<folder>; start_pulse <sink>...; sound_reaches <sink>; stop_pulse
# The first sink named is the default. XDG_RUNTIME_DIR must be a private folder already, since
# PipeWire puts its sockets there; PULSE_SERVER points every client (SDL, pactl, parec) at it.
pulse_pids=()

start_pulse() {
  mkdir -p "$pulse_folder/home"
  local bus="$XDG_RUNTIME_DIR/bus" log="$pulse_folder/pipewire.log" sink _
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$bus"
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  dbus-daemon --session --nofork --nopidfile --address="$DBUS_SESSION_BUS_ADDRESS" >>"$log" 2>&1 &
  pulse_pids+=($!)
  for _ in $(seq $((100 * ${wait_scale:-1}))); do [ -S "$bus" ] && break; sleep 0.05; done
  local program
  for program in pipewire wireplumber pipewire-pulse; do
    # Nothing of the player's own configuration or state is read or written.
    HOME="$pulse_folder/home" XDG_CONFIG_HOME="$pulse_folder/home/config" \
      XDG_STATE_HOME="$pulse_folder/home/state" "$program" >>"$log" 2>&1 &
    pulse_pids+=($!)
    [ "$program" != pipewire ] || for _ in $(seq $((100 * ${wait_scale:-1}))); do [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break; sleep 0.05; done
  done
  for _ in $(seq $((200 * ${wait_scale:-1}))); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  for sink in "$@"; do
    pactl load-module module-null-sink "sink_name=$sink" >/dev/null || { cat "$log" >&2; return 1; }
  done
  # The default can be set once WirePlumber keeps it.
  for _ in $(seq $((200 * ${wait_scale:-1}))); do
    pactl set-default-sink "$1" 2>/dev/null && [ "$(pactl get-default-sink)" = "$1" ] && return 0
    sleep 0.05
  done
  echo "PipeWire did not start:" >&2
  cat "$log" >&2
  return 1
}

# kill -9: the servers die as they would in a crash, leaving their clients with dead connections.
stop_pulse() {
  local pid
  for pid in "${pulse_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  for pid in "${pulse_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pulse_pids=()
  rm -rf "$XDG_RUNTIME_DIR/pulse" "$XDG_RUNTIME_DIR"/pipewire-0* "$XDG_RUNTIME_DIR/bus"
}

