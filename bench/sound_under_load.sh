#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game's sound through PulseAudio while other programs keep every core busy (two busy loops per
# core, normal priority): does any cue break up, and how long from a click to its first sound?
# For each SDL buffer size (frames at 11025 Hz, set through WAVEMIX.INI's SdlBufferFrames) it
# starts a private PulseAudio with an 8-bit mono 11025 Hz null sink (so that its monitor records
# the game's bytes unchanged), the Release game under its own Xvfb, records the monitor with parec,
# restarts a hero and plays TURNS adventure turns CLICK_GAP seconds apart. The recording is then
# checked byte for byte against the game's cues (every cue heard in full, nothing inserted), and
# the delay from each click to the first sound after it is measured on the recording's clock
# (bench/timed_clicks.py makes the clicks and keeps that clock).
#
#   cmake --preset release && cmake --build --preset release --target zeru sound_stream_check
#   bench/sound_under_load.sh   # SIZES="256 512 1024" TURNS=20 CLICK_GAP=3 LOAD=2 by default; KEEP=<folder>
set -euo pipefail
cd "$(dirname "$0")/.."

BIN=${BIN:-build/release/bin}
CHECK=${CHECK:-$(find build/release -name sound_stream_check -type f | head -1)}
SIZES=${SIZES:-256 512 1024}
TURNS=${TURNS:-20}
CLICK_GAP=${CLICK_GAP:-3}
LOAD=${LOAD:-2}  # busy loops per core
KEEP=${KEEP:-}  # a folder to keep the recordings in
[ -x "$BIN/zeru" ] && [ -x "$CHECK" ] || { echo "build the release preset first (zeru, sound_stream_check)" >&2; exit 1; }
for tool in Xvfb xdotool pulseaudio parec python3; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/zeru-sound-load.XXXXXX)
export XDG_RUNTIME_DIR="$WORK/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset SDL_AUDIODRIVER
pulse_folder="$WORK/pulse"
source tests/platform/private_pulse.sh
BUSY_PIDS=() XVFB_PID="" GAME_PID="" REC_PID=""
cleanup() {
  for pid in "${BUSY_PIDS[@]}" $GAME_PID $REC_PID $XVFB_PID; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  stop_pulse
  [ -z "$KEEP" ] || { mkdir -p "$KEEP"; cp -r "$WORK"/[0-9]* "$KEEP"/; }
  rm -rf "$WORK"
}
trap cleanup EXIT

# The private server's sink: 8-bit mono at the game's rate, so nothing is converted on the way.
pulse_script() {
  echo "load-module module-native-protocol-unix auth-anonymous=1 socket=$pulse_folder/native"
  echo "load-module module-null-sink sink_name=$1 format=u8 rate=11025 channels=1"
}

for ((loop = 0; loop < LOAD * $(nproc); loop++)); do
  sh -c 'while :; do :; done' &
  BUSY_PIDS+=($!)
done

dat="$BIN/dat"
cues=("$dat"/*.wav)

for size in $SIZES; do
  run="$WORK/$size"
  mkdir -p "$run/game"
  cp -r "$BIN/zeru" "$BIN/dat" "$BIN/cg" "$run/game/"
  printf '[default]\nSdlBufferFrames=%s\n' "$size" >"$run/game/WAVEMIX.INI"
  start_pulse bench
  Xvfb ":$((300 + size % 97))" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$((300 + size % 97))"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  parec --raw --format=u8 --rate=11025 --channels=1 --latency-msec=5 -d bench.monitor >"$run/rec.raw" &
  REC_PID=$!
  until [ -s "$run/rec.raw" ]; do sleep 0.005; done
  "$run/game/zeru" >"$run/game.log" 2>&1 &
  GAME_PID=$!
  WINDOW=""
  for _ in $(seq 200); do
    WINDOW=$(xdotool search --pid "$GAME_PID" --onlyvisible --name zeru 2>/dev/null | head -1) && [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || { echo "the game's window did not appear" >&2; exit 1; }
  sleep 2
  eval "$(xdotool getwindowgeometry --shell "$WINDOW")"  # X and Y: the window on the screen
  # The restart, then the adventure button TURNS times; the first line is the recording's start.
  bench/timed_clicks.py "$run/rec.raw" 11025 "$CLICK_GAP" "$((X + 364)),$((Y + 320))" \
    "$((X + 364)),$((Y + 220)):$TURNS" >"$run/clicks"
  kill "$GAME_PID" "$REC_PID"; wait "$GAME_PID" "$REC_PID" 2>/dev/null || true; GAME_PID="" REC_PID=""
  kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
  stop_pulse

  if verdict=$("$CHECK" "$run/rec.raw" "$dat/1.wav" "$dat/start.wav" "${cues[@]}" 2>&1 >/dev/null); then
    breaks="none"
  else
    breaks="$verdict"
  fi
  latency=$(python3 - "$run/rec.raw" "$run/clicks" <<'PY'
import statistics, sys
data = open(sys.argv[1], 'rb').read()
start, _restart, *clicks = (float(line) for line in open(sys.argv[2]))
delays = []
unheard = 0
for click in clicks:
    at = int((click - start) * 11025)
    # A click heard over a sound still playing (20 ms before it), or answered by none within 1.5 s
    # (a dialog was open, the message was still being typed, the game had ended), tells nothing.
    if at < 220 or any(b != 128 for b in data[at - 220:at]):
        unheard += 1
        continue
    first = next((i for i in range(at, min(len(data), at + 16538)) if data[i] != 128), None)
    if first is None:
        unheard += 1
        continue
    delays.append((first - at) * 1000 / 11025)
if delays:
    print(f"median {statistics.median(delays):.0f} ms, max {max(delays):.0f} ms over {len(delays)} clicks"
          f" ({unheard} more not measured)")
else:
    print("no sound after any click")
PY
)
  echo "SdlBufferFrames=$size: click to sound $latency; breaks inside cues: $breaks"
done
