#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game's sound end to end: the built game runs on a private Xvfb with SDL's disk driver, which
# writes everything the device plays to a file. A restart must be heard as 1.wav followed by
# start.wav, and the adventure turns that follow must each be heard in full while their messages
# type. Then the same game muted by --volume 0: the restart's cues must come out as silence.
# Usage: sound_end_to_end_test.sh <runtime folder> <sound_stream_check> <artifact folder>
set -euo pipefail

runtime="$1"
check="$2"
artifacts="$3"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

start_xvfb
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/played.raw"
start_game "$runtime" "$artifacts/zeru-sound.log"
wait_for_window

dat="$work/game/dat"
cues=()
for cue in teki hi boss ex wana takara hakken hp vo nakama toki lv die; do cues+=("$dat/$cue.wav"); done
recording="$work/played.raw"
kept+=("$recording" "$artifacts/played.raw")
# The disk driver writes the stream in real time, silence included, so the recording can be
# checked while it grows.
start_heard() { "$check" "$recording" "$dat/1.wav" "$dat/start.wav" >/dev/null 2>&1; }
# A cue of the turns heard in full and then a second (11025 bytes) of silence: what was queued
# has played.
turns_heard() {
  local heard
  heard="$("$check" "$recording" "$dat/1.wav" "$dat/start.wav" "${cues[@]}" 2>/dev/null || true)"
  [[ "$heard" == *"heard in full from"* ]] &&
    [ "$(tail -c 11025 "$recording" | LC_ALL=C tr -d '\200' | wc -c)" -eq 0 ]
}

# Restart (Button1 at (276, 308), 177 x 25), then four adventure turns (bouken_b at (276, 204)).
# Clicks made while a message types wait their turn.
xdotool mousemove --window "$window" 364 320 click 1
wait_until 20 "1.wav then start.wav in the recording" start_heard
for _ in 1 2 3 4; do
  xdotool mousemove --window "$window" 364 220 click 1
  sleep 0.5  # further apart than a double click (400 ms), not a wait for the game
done
wait_until 60 "a cue of the turns heard in full, then a second of silence" turns_heard
kill "$zeru_pid"
wait "$zeru_pid" 2>/dev/null || true
zeru_pid=""
"$check" "$recording" "$dat/1.wav" "$dat/start.wav" "${cues[@]}"

# At volume 0 the device is open and playing, 1.wav and start.wav included, but every byte is
# the silence 128.
export SDL_DISKAUDIOFILE="$work/silent.raw"
"$work/game/zeru" --volume 0 >"$artifacts/zeru-silent.log" 2>&1 &
zeru_pid=$!
wait_for_window
xdotool mousemove --window "$window" 364 320 click 1
start_played() { [ "$(stat -c %s "$work/silent.raw" 2>/dev/null || echo 0)" -gt 44100 ]; }
wait_until 20 "four seconds of the restart played at volume 0" start_played
[ "$(LC_ALL=C tr -d '\200' <"$work/silent.raw" | wc -c)" -eq 0 ] || fail "volume 0 played a sound"
echo "sound end-to-end test passed; the recording is $artifacts/played.raw"
