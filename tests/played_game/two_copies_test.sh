#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Two copies of the built game started from one folder, side by side in real windows on a private
# Xvfb, driven by xdotool as a player would: a copy never writes a lower record over the one the
# other stored.
#  1. both start on a record of -1, so that any death opens the record entry;
#  2. both heroes are played to their deaths at once, and both entries open;
#  3. the first copy is restarted (its entry stays open) and left to age: its running hero gains
#     10 points a day, one day every 3 s; then OK stores that hero's score as the record;
#  4. the second copy is restarted and OK pressed at once: its fresh hero scores far less than the
#     first copy's record, which it has not read since its start. The record stays the first
#     copy's, and the second copy says so in a box.
# Usage: two_copies_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2/two-copies"
mkdir -p "$artifacts"
# Room for the two windows (455 x 351) side by side.
xvfb_screen=1000x400x24
source "$(dirname "$0")/xvfb_game.sh"

start_xvfb
export SDL_AUDIODRIVER=dummy
game="$work/game"
mkdir "$game"
cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$game/"
sed -i '18s/^.*$/-1\r/' "$game/dat/my.dat"

# Starts a copy from $game and sets copy_pid, and window to its main window, moved to x = $2. The
# copies are stopped at the end with the servers.
start_copy() {  # <log file> <left edge>
  "$game/zeru" >"$1" 2>&1 &
  copy_pid=$!
  server_pids="$server_pids $copy_pid"
  own_window() {
    window="$(xdotool search --all --onlyvisible --pid "$copy_pid" --class zeru 2>/dev/null | head -n1 || true)"
    [ -n "$window" ]
  }
  wait_until 20 "a visible window of the copy $copy_pid" own_window
  xdotool windowmove "$window" "$2" 0
  wait_until 20 "the copy $copy_pid to draw its restart button" window_drawn
}
start_copy "$artifacts/first.log" 0
first_pid=$copy_pid first_window=$window
zeru_pid=$first_pid
start_copy "$artifacts/second.log" 520
second_pid=$copy_pid second_window=$window
copies_alive() { kill -0 "$first_pid" 2>/dev/null && kill -0 "$second_pid" 2>/dev/null; }
# A copy's other windows (its questions and boxes) besides its main one.
boxes_of() { xdotool search --all --onlyvisible --pid "$1" --class zeru 2>/dev/null | grep -vcx "$2" || true; }

yellow_caption() {  # yellow pixels in the caption row of the record entry
  convert "$1" -crop 273x30+0+0 +repage -fuzz 10% -fill black +opaque yellow \
    -fill white -opaque yellow -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
hero_started() { shot "$1" && bouken_enabled "$1"; }
# Restarts the copy in `window`, answering its question (asked after its first hero) with Enter.
restart() {  # <pid> <after a first hero: yes or no>
  xdotool mousemove --window "$window" 364 320 click 1
  if [ "$2" = yes ]; then
    asked() { [ "$(boxes_of "$1" "$window")" -gt 0 ]; }
    wait_until 10 "the restart of $1 to ask first" asked "$1"
    xdotool key Return
  fi
  wait_until 15 "the restart of $1 to enable the adventure button" hero_started "$work/started-$1.png"
}

# 1. and 2. Both heroes, side by side, to their deaths: one adventure click on each in turn.
window=$first_window
restart "$first_pid" no
window=$second_window
restart "$second_pid" no
declare -A dead=()
turns=0
started=$SECONDS
while [ ${#dead[@]} -lt 2 ] && [ $((SECONDS - started)) -lt 720 ]; do
  for copy in first second; do
    [ -z "${dead[$copy]:-}" ] || continue
    window_var="${copy}_window"
    window=${!window_var}
    xdotool mousemove --window "$window" 364 220 click 1
  done
  turns=$((turns + 1))
  sleep 0.8  # the pace of the clicks, not a wait: clicks made while a message types queue up
  for copy in first second; do
    [ -z "${dead[$copy]:-}" ] || continue
    window_var="${copy}_window"
    window=${!window_var}
    shot "$work/now.png"
    if [ "$(dark_pixels "$work/now.png" 306 208 140 25)" -eq 0 ]; then dead[$copy]=$turns; fi
  done
  copies_alive || fail "a copy ended while playing"
done
[ ${#dead[@]} -eq 2 ] || fail "a hero still lives after $turns turns in $((SECONDS - started)) s"
for copy in first second; do
  window_var="${copy}_window"
  window=${!window_var}
  entry_open() { shot "$artifacts/$copy-dead.png" && [ "$(yellow_caption "$artifacts/$copy-dead.png")" -gt 20 ]; }
  wait_until 30 "the record entry of the $copy copy to open after its death" entry_open
done
echo "both heroes died (turns ${dead[first]} and ${dead[second]}) and both entries are open"

# 3. The first copy: a fresh hero left to age with the entry open, then OK with a name.
window=$first_window
restart "$first_pid" yes
sleep 45  # the days the first copy's running hero is left to count, not a wait for the game
enter_record_name FIRST
stored="$(line "$game/dat/my.dat" 18)"
echo "the first copy stored FIRST with $stored points"
# The second copy's fresh hero scores 9 at most and 10 a day; it reaches OK within a few days.
[ "$stored" -ge 60 ] || fail "the first copy's aged hero scored only $stored: too few days passed for this test"

# 4. The second copy: a fresh hero, OK at once. Its score is below the stored record, though far
# above the -1 it read at its start.
window=$second_window
restart "$second_pid" yes
xdotool mousemove --window "$window" 136 105 click 1
xdotool key ctrl+a
xdotool type --delay 20 SECOND
xdotool mousemove --window "$window" 218 184 click 1
told() { [ "$(boxes_of "$second_pid" "$second_window")" -gt 0 ]; }
wait_until 10 "the second copy to say that a higher record is stored" told
shot "$artifacts/second-told.png" || true
xdotool key Return
[ "$(line "$game/dat/my.dat" 1)" = FIRST ] || fail "my.dat names $(line "$game/dat/my.dat" 1), not FIRST"
[ "$(line "$game/dat/my.dat" 18)" = "$stored" ] || fail "my.dat holds $(line "$game/dat/my.dat" 18) points, not $stored"
[ "$(line "$game/結果.txt" 2 | iconv -f CP932 -t UTF-8)" = "名前：FIRSTさん" ] || fail "結果.txt does not name FIRST"
copies_alive || fail "a copy ended"
echo "two-copies test passed: the record stays FIRST with $stored points; screenshots in $artifacts"
