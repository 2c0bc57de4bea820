#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Tab and Shift+Tab wrap round the game's controls in a real window, enlarged or not, as a
# keyboard-only player finds out by pressing Space where the focus has gone. On the title screen
# only restart and the hidden record reset take the focus:
#  1. Shift+Tab from restart wraps back to the record reset: Space asks, and Y resets the record;
#  2. Tab from the record reset wraps on to restart: Space starts a hero.
# Usage: tab_wrap_test.sh <runtime folder> <artifact folder> <scale>
set -euo pipefail

runtime="$1"
artifacts="$2"
scale="$3"
mkdir -p "$artifacts"
xvfb_screen=1280x1024x24
source "$(dirname "$0")/xvfb_game.sh"

export SDL_AUDIODRIVER=dummy
open_game_window "$runtime" "$artifacts/zeru-tab-wrap-$scale.log" --scale "$scale"
game="$work/game"
xdotool windowfocus --sync "$window" 2>/dev/null || true

line() { sed -n "${2}p" "$1" | tr -d '\r'; }
rm -f "$game/結果.txt"
xdotool key shift+Tab space
answer_question y
reset_written() { [ "$(line "$game/dat/my.dat" 1 | iconv -f CP932 -t UTF-8)" = "？？？？" ] && [ -s "$game/結果.txt" ]; }
wait_until 10 "Shift+Tab from restart to reach the record reset, which Space and Y press" reset_written

# Adventure (bouken_b, its face at (306, 208), 140 x 25 in the game) turns dark when a hero starts.
hero_started() {
  shot "$work/now.png" &&
    [ "$(dark_pixels "$work/now.png" $((306 * scale)) $((208 * scale)) $((140 * scale)) $((25 * scale)))" -gt $((20 * scale * scale)) ]
}
hero_started && fail "a hero has started before restart was pressed"
xdotool key Tab space
wait_until 15 "Tab from the record reset to wrap on to restart, which Space presses" hero_started
[ "$(xwininfo -id "$window" | sed -n 's/.*Width: //p')" -eq $((455 * scale)) ] || fail "the window is not at scale $scale"
echo "Tab and Shift+Tab wrap at scale $scale"
