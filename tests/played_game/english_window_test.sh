#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game in English in a real window on a private Xvfb, chosen by language=en in zeru.conf:
#  1. the English window title and title screen;
#  2. the record reset, once its question is answered, stores the English placeholder name, and the
#     summary is English;
#  3. with a record of -1, a restart and adventure turns until the hero dies, the English record
#     entry opens; a name typed there is stored, and the summary names it in English.
# Every file the game writes is plain ASCII. Screenshots are kept in the artifact folder.
# Usage: english_window_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2/english"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

start_xvfb
export SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME/zeru"
printf '[display]\nlanguage=en\n' >"$XDG_CONFIG_HOME/zeru/zeru.conf"
start_game "$runtime" "$artifacts/zeru.log"
wait_for_window
game="$work/game"

title="$(xdotool getwindowname "$window")"
[ "$title" = "Zamuri-Zamuri Yorunepia ver1.0 Zeru Works" ] || fail "window title is '$title'"
shot "$artifacts/title.png"

ascii_only() { ! LC_ALL=C grep -q '[^[:print:][:space:]]' "$1"; }

# 2. The record reset (Tab, then Space on the hidden button, and Yes to its question).
rm -f "$game/結果.txt"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Tab
xdotool key space
answer_question y
reset_written() { [ "$(line "$game/dat/my.dat" 1)" = "????" ] && [ -s "$game/結果.txt" ]; }
wait_until 10 "the reset to write ???? to my.dat and a summary" reset_written
[ "$(line "$game/結果.txt" 1)" = "* Yorunepia data" ] || fail "the summary starts '$(line "$game/結果.txt" 1)'"
[ "$(line "$game/結果.txt" 2)" = "Name: ????" ] || fail "the summary names '$(line "$game/結果.txt" 2)'"

# 3. A record any score beats; the game reads my.dat at start-up, so it starts anew.
kill "$zeru_pid"
wait "$zeru_pid" 2>/dev/null || true
sed -i '18s/^.*$/-1\r/' "$game/dat/my.dat"
"$game/zeru" >>"$artifacts/zeru.log" 2>&1 &
zeru_pid=$!
wait_for_window
xdotool mousemove --window "$window" 364 320 click 1
hero_started() { shot "$1" && bouken_enabled "$1"; }
wait_until 15 "the restart to enable the adventure button" hero_started "$artifacts/started.png"
turns=0
started=$SECONDS
while [ $((SECONDS - started)) -lt 720 ]; do
  xdotool mousemove --window "$window" 364 220 click 1
  turns=$((turns + 1))
  sleep 0.8  # the pace of the clicks, not a wait
  shot "$work/now.png"
  if [ "$turns" -le 6 ]; then cp "$work/now.png" "$artifacts/turn-$turns.png"; fi
  [ "$(dark_pixels "$work/now.png" 306 208 140 25)" -eq 0 ] && break
done
[ "$(dark_pixels "$work/now.png" 306 208 140 25)" -eq 0 ] || fail "the hero still lives after $turns clicks"
yellow_caption() {
  convert "$1" -crop 273x30+0+0 +repage -fuzz 10% -fill black +opaque yellow \
    -fill white -opaque yellow -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
entry_open() { shot "$artifacts/entry-box.png" && [ "$(yellow_caption "$artifacts/entry-box.png")" -gt 20 ]; }
wait_until 30 "the record entry to open after the death" entry_open
echo "the hero died after $turns clicks"

enter_record_name Alice
[ "$(line "$game/結果.txt" 2)" = "Name: Alice" ] || fail "the summary names '$(line "$game/結果.txt" 2)'"
shot "$artifacts/stored.png"
for file in "$game/dat/my.dat" "$game/結果.txt"; do ascii_only "$file" || fail "$file holds more than ASCII"; done
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "English window test passed; screenshots in $artifacts"
