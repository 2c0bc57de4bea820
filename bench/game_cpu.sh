#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game's own CPU use while it waits, as a share of one core: the title animation, idle after a
# restart, and one adventure per second. Each repetition starts the Release game under its own
# Xvfb and measures three phases of PHASE_SECONDS each from /proc (user + system time of the game
# process over wall time). Prints the median of the repetitions, the spread and the goal.
#
#   cmake --preset release && cmake --build --preset release
#   bench/game_cpu.sh            # REPS=5 PHASE_SECONDS=20 by default
set -euo pipefail
cd "$(dirname "$0")/.."

GAME=${GAME:-build/release/bin/zeru}
REPS=${REPS:-5}
PHASE_SECONDS=${PHASE_SECONDS:-20}
SETTLE_SECONDS=${SETTLE_SECONDS:-3}
[ -x "$GAME" ] || { echo "no $GAME: build the release preset first" >&2; exit 1; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool)" >&2; exit 1; }
done

TICKS=$(getconf CLK_TCK)
WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config"  # the player's zeru.conf (a remembered full screen) stays out
XVFB_PID="" GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Percent of one core that the game used over PHASE_SECONDS, running "$@" once a second meanwhile.
measure() {
  local start end t0 t1
  start=$(cpu_ticks "$GAME_PID")
  t0=$(date +%s.%N)
  for ((s = 0; s < PHASE_SECONDS; s++)); do
    "$@"
    sleep 1
  done
  end=$(cpu_ticks "$GAME_PID")
  t1=$(date +%s.%N)
  awk -v c=$((end - start)) -v hz="$TICKS" -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.2f", 100 * c / hz / (t1 - t0) }'
}

nothing() { :; }
click() { xdotool mousemove --window "$WINDOW" "$1" "$2" click 1 >/dev/null; }
adventure() { click 364 220; }  # the adventure button

for ((rep = 1; rep <= REPS; rep++)); do
  DISPLAY_NUMBER=$((90 + rep))
  Xvfb ":$DISPLAY_NUMBER" -screen 0 800x600x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$DISPLAY_NUMBER"
  for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  XDG_RUNTIME_DIR="$WORK" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$GAME" >/dev/null 2>&1 &
  GAME_PID=$!
  WINDOW=""
  for _ in $(seq 100); do
    WINDOW=$(xdotool search --pid "$GAME_PID" --onlyvisible --name zeru 2>/dev/null | head -1) && [ -n "$WINDOW" ] && break
    sleep 0.1
  done
  [ -n "$WINDOW" ] || { echo "the game's window did not appear" >&2; exit 1; }
  sleep "$SETTLE_SECONDS"

  title=$(measure nothing)
  click 364 320  # restart; the first needs no confirmation
  sleep "$SETTLE_SECONDS"
  idle=$(measure nothing)
  playing=$(measure adventure)
  echo "repetition $rep: title $title %, idle $idle %, one adventure a second $playing %"
  echo "$title $idle $playing" >>"$WORK/results"

  kill "$GAME_PID"; wait "$GAME_PID" 2>/dev/null || true; GAME_PID=""
  kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null || true; XVFB_PID=""
done

summary() {  # column, label, goal
  sort -n <(awk -v c="$1" '{ print $c }' "$WORK/results") |
    awk -v label="$2" -v goal="$3" '{ v[NR] = $1 } END {
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-36s %7.2f %%   %6.2f..%-6.2f   <= %4.1f %%   %-4s %4d\n", label, m, v[1], v[NR], goal, m <= goal ? "yes" : "NO", NR }'
}
echo
echo "goal (share of one core)              median      spread (min..max)    goal        met  reps"
summary 1 "title animation" 5
summary 2 "idle after a restart" 1.5
summary 3 "one adventure a second" 3
