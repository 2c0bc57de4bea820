#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The SDL2 back-end on a private sound server (PulseAudio, or PipeWire with its PulseAudio server)
# with two null sinks: device 0 follows the desktop's default output (also when it changes or goes
# away), and sound comes back by itself after the server was killed and started again, or when
# the server starts after the player. SDL chooses its own driver unless one is named.
# Usage: desktop_sound_test.sh <sound_output_player> [pulseaudio|pipewire] [SDL audio driver]
set -euo pipefail

player="$1"
server="${2:-pulseaudio}"
sdl_driver="${3:-}"
work="$(mktemp -d /tmp/zeru-desktop-sound.XXXXXX)"
pulse_folder="$work/pulse"
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
if [ -n "$sdl_driver" ]; then export SDL_AUDIODRIVER="$sdl_driver"; else unset SDL_AUDIODRIVER; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
source "$(dirname "$0")/private_pulse.sh"
[ "$server" = pulseaudio ] || source "$(dirname "$0")/private_pipewire.sh"
player_pid=""

cleanup() {
  local status=$?
  if [ -n "$player_pid" ]; then
    kill "$player_pid" 2>/dev/null || true
    wait "$player_pid" 2>/dev/null || true
  fi
  stop_pulse
  [ "$status" -eq 0 ] || { echo "--- player" >&2; cat "$work/player.log" >&2 2>/dev/null || true; }
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

source "$(dirname "$0")/../common/wait_until.sh"
watched=player_pid
watched_name="the player"
silent() { ! sound_reaches "$1"; }

start_player() {
  "$player" 0 "$1" >"$work/player.out" 2>"$work/player.log" &
  player_pid=$!
}

# The player's own end: every block came back done, and what it said on standard error.
finish_player() {
  wait "$player_pid" || fail "the player ended with status $? ($(cat "$work/player.out"))"
  player_pid=""
  local lost back
  lost="$(grep -c "output was lost" "$work/player.log" || true)"
  back="$(grep -c "output is back" "$work/player.log" || true)"
  [ "$lost" = "$1" ] || fail "'output was lost' said $lost times, expected $1"
  [ "$back" = "$2" ] || fail "'output is back' said $back times, expected $2"
}

# Routing: "two" is the default, not the first sink listed.
start_pulse two one
start_player 60
wait_until 20 "sound on the default sink" sound_reaches two
silent one || fail "sound also reached the sink that is not the default"
pactl set-default-sink one
wait_until 20 "sound on the new default sink" sound_reaches one
silent two || fail "sound stayed on the old default sink"
pactl unload-module "$(pactl list short modules | awk '/sink_name=one/ {print $1}')"
wait_until 20 "sound on the remaining sink after the default went away" sound_reaches two

# Recovery: the server is killed and started again while the player plays.
stop_pulse
sleep 1  # the player plays on into nothing meanwhile
start_pulse two one
wait_until 20 "sound after the server came back" sound_reaches two
kill -0 "$player_pid" || fail "the player ended with the server"
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
player_pid=""
[ "$(grep -c "output was lost" "$work/player.log")" = 1 ] || fail "the loss was not reported once"
[ "$(grep -c "output is back" "$work/player.log")" = 1 ] || fail "the return was not reported once"

# A player started before any server: silent, then sound once the server starts; every block
# still comes back done when it ends.
stop_pulse
start_player 25
sleep 1
start_pulse two
wait_until 20 "sound from the player started before the server" sound_reaches two
finish_player 0 1
echo "desktop sound test passed on $server ($(grep -m1 -o "output is back ([a-z]*)" "$work/player.log"))"
