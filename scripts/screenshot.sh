#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Makes docs/screenshot.png, the README's and AppStream's picture of the game: the Release build
# in a real window on a private Xvfb, restarted and sent on a few adventures, then captured.
# Usage: scripts/screenshot.sh [output.png]   (builds the Release preset first)
set -euo pipefail
cd "$(dirname "$0")/.."
output="$(realpath -m "${1:-docs/screenshot.png}")"

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
source tests/played_game/xvfb_game.sh

start_xvfb
start_game build/release/bin "$work/zeru.log"
wait_for_window

# Restart (Button1), then adventure (bouken_b) a few times; each message types for a while.
xdotool mousemove --window "$window" 364 320 click 1
sleep 2
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 364 220 click 1
  sleep 2.5
done
# The mouse pointer is left off the window, so the picture shows no hover highlight.
xdotool mousemove 790 590
sleep 0.5
mkdir -p "$(dirname "$output")"
import -window "$window" "$work/shot.png"
convert "$work/shot.png" -strip "$output"
echo "wrote $output ($(identify -format '%wx%h' "$output"))"
