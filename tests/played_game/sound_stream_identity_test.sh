#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game's sound stream as a desktop's volume mixer sees it: the built game runs on a private
# Xvfb and a private PulseAudio, and its stream must carry the application name "zeru", the media
# name "Sound effects" and the icon name "zeru".
# Usage: sound_stream_identity_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
here="$(dirname "$0")"
source "$here/xvfb_game.sh"
pulse_folder="$work/pulse"
source "$here/../platform/private_pulse.sh"
# The server goes first; the test's own status is kept for the common clean-up.
trap 'status=$?; stop_pulse; (exit "$status"); cleanup' EXIT

start_xvfb
unset SDL_AUDIODRIVER
start_pulse speakers
start_game "$runtime" "$artifacts/zeru-identity.log"
wait_for_window

streams="$work/sink-inputs.txt"
kept+=("$streams" "$artifacts/sink-inputs.txt")
stream_named() {
  pactl list sink-inputs >"$streams" 2>/dev/null || return 1
  grep -q 'application.name = "zeru"' "$streams"
}
wait_until 20 "the game's sound stream on the server" stream_named
for property in 'application.name = "zeru"' 'media.name = "Sound effects"' 'application.icon_name = "zeru"'; do
  grep -qF "$property" "$streams" || fail "the stream lacks $property"
done
echo "sound stream identity test passed"
