# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Sourced by the tests and benchmarks on a real sound server: a private PulseAudio in a temporary
# folder, with null sinks whose monitors can be recorded, stopped by its process id.
#   pulse_folder=<folder>; start_pulse <sink>...; sound_reaches <sink>; stop_pulse
# The first sink named is the default. PULSE_SERVER points every client (SDL, pactl, parec) at it.
# pulse_folder must be set before this is sourced.
# Root may run it: it warns and goes on. Its waits grow with wait_scale (tests/common/wait_until.sh)
# where the test has sourced that.
pulse_pid=""
# Clients (pactl, parec, the game) keep their sound settings in the test's folder, never in the
# player's home.
export XDG_CONFIG_HOME="$pulse_folder/config"

pulse_script() {
  local sink
  echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_folder/native"
  for sink in "$@"; do echo "load-module module-null-sink sink_name=$sink"; done
  echo "set-default-sink $1"
}

start_pulse() {
  mkdir -p "$pulse_folder/home"
  pulse_script "$@" >"$pulse_folder/default.pa"
  export PULSE_SERVER="unix:$pulse_folder/native"
  HOME="$pulse_folder/home" pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
    --disable-shm=yes --log-target=stderr -F "$pulse_folder/default.pa" >>"$pulse_folder/pulse.log" 2>&1 &
  pulse_pid=$!
  local _
  for _ in $(seq $((200 * ${wait_scale:-1}))); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$pulse_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "PulseAudio did not start:" >&2
  cat "$pulse_folder/pulse.log" >&2
  return 1
}

# kill -9: the server dies as it would in a crash, leaving its clients with a dead connection.
stop_pulse() {
  [ -n "$pulse_pid" ] || return 0
  kill -9 "$pulse_pid" 2>/dev/null || true
  wait "$pulse_pid" 2>/dev/null || true
  pulse_pid=""
  rm -f "$pulse_folder/native"
}

# Records half a second of a sink's monitor at 8 bits, 11025 Hz, and says whether it held sound:
# at least 500 bytes far from the silence value 128. The small latency asked for makes the bytes
# come at once: PipeWire's PulseAudio server would send the first ones only after about 2 s.
sound_reaches() {
  local file="$pulse_folder/$1.raw"
  timeout 0.5 parec --latency-msec=20 --raw --format=u8 --rate=11025 --channels=1 -d "$1.monitor" >"$file" 2>/dev/null || true
  [ "$(LC_ALL=C tr -d '\140-\240' <"$file" | wc -c)" -ge 500 ]
}
