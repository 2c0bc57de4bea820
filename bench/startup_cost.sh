#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# What starting the game costs beside a bare Qt Widgets window of the same size with one Japanese
# label and one button (startup/bare_window.cpp, built here): the time from the start of the
# process to the mapping of its window, and its peak resident set, both watched from outside
# (startup/map_clock.c) under a private Xvfb with SDL's dummy audio driver. The programs alternate,
# RUNS times each; prints the medians and their ratios against the goals (1.2 for the time, 1.15
# for the memory). A third program, the bare window linked with SDL2 and drawing in the three IPA
# families of the game's layout, shows the floor: what the game cannot start below while it looks
# and sounds as it does.
#
#   cmake --preset release && cmake --build --preset release
#   bench/startup_cost.sh            # RUNS=8 by default
set -euo pipefail
cd "$(dirname "$0")/.."

GAME=${GAME:-build/release/bin/zeru}
RUNS=${RUNS:-8}
SETTLE_MS=${SETTLE_MS:-1000}
[ -x "$GAME" ] || { echo "no $GAME: build the release preset first" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

WORK=$(mktemp -d)
XVFB_PID=""
cleanup() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# shellcheck disable=SC2046
c++ -O2 -fPIC -std=c++20 -o "$WORK/bare_window" bench/startup/bare_window.cpp $(pkg-config --cflags --libs Qt6Widgets)
# shellcheck disable=SC2046
c++ -O2 -fPIC -std=c++20 -DGAME_FONTS -o "$WORK/floor_window" bench/startup/bare_window.cpp \
  $(pkg-config --cflags --libs Qt6Widgets) -Wl,--no-as-needed $(pkg-config --libs sdl2)
cc -O2 -o "$WORK/map_clock" bench/startup/map_clock.c -lX11

number=90
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# The player's zeru.conf and record stay out; no sound server is asked.
mkdir -m 700 "$WORK/runtime"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

: >"$WORK/game" && : >"$WORK/bare" && : >"$WORK/floor"
for _ in $(seq "$RUNS"); do
  "$WORK/map_clock" "$SETTLE_MS" "$GAME" >>"$WORK/game"
  "$WORK/map_clock" "$SETTLE_MS" "$WORK/bare_window" >>"$WORK/bare"
  "$WORK/map_clock" "$SETTLE_MS" "$WORK/floor_window" >>"$WORK/floor"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
game_ms=$(cut -d' ' -f1 "$WORK/game" | median)
bare_ms=$(cut -d' ' -f1 "$WORK/bare" | median)
floor_ms=$(cut -d' ' -f1 "$WORK/floor" | median)
game_kb=$(cut -d' ' -f2 "$WORK/game" | median)
bare_kb=$(cut -d' ' -f2 "$WORK/bare" | median)
floor_kb=$(cut -d' ' -f2 "$WORK/floor" | median)
awk -v gm="$game_ms" -v bm="$bare_ms" -v fm="$floor_ms" -v gk="$game_kb" -v bk="$bare_kb" -v fk="$floor_kb" -v runs="$RUNS" 'BEGIN {
  printf "window mapped: game %.1f ms, bare window %.1f ms: %.2fx (goal 1.20x), medians of %d runs\n", gm, bm, gm / bm, runs
  printf "peak RSS:      game %.1f MB, bare window %.1f MB: %.2fx (goal 1.15x)\n", gk / 1024, bk / 1024, gk / bk
  printf "floor (bare window with SDL2 and the three IPA families): %.1f ms, %.2fx; %.1f MB, %.2fx\n", fm, fm / bm, fk / 1024, fk / bk
}'
