#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# A whole game in a real window on a private Xvfb, driven by xdotool as a player would:
#  1. on the title screen, Tab then Space presses the hidden record reset, which asks first; Y
#     answers yes, and it writes my.dat ("？？？？" and 0) and 結果.txt;
#  2. with a record of -1 in my.dat, a restart, then the adventure button again and again until
#     the hero dies: the game buttons are disabled and, any score beating the record, the entry opens;
#  3. a name typed into the entry and OK store the record in my.dat;
#  4. the restart button still works after the death (it asks, Enter answers yes).
# Screenshots of a mid-game turn and of the open entry box are kept in the artifact folder.
# Usage: play_to_death_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

export SDL_AUDIODRIVER=dummy
open_game_window "$runtime" "$artifacts/zeru-play.log"
game="$work/game"

bouken_dark() { dark_pixels "$1" 306 208 140 25; }
yellow_caption() {  # yellow pixels in the caption row of the record entry
  convert "$1" -crop 273x30+0+0 +repage -fuzz 10% -fill black +opaque yellow \
    -fill white -opaque yellow -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}

# 1. The record reset, by keyboard only.
rm -f "$game/結果.txt"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Tab
xdotool key space
answer_question y
reset_written() {
  [ "$(line "$game/dat/my.dat" 1 | iconv -f CP932 -t UTF-8)" = "？？？？" ] &&
    [ "$(line "$game/dat/my.dat" 18)" = 0 ] && [ -s "$game/結果.txt" ]
}
wait_until 10 "the reset to write ？？？？ and 0 to my.dat and a 結果.txt" reset_written
echo "record reset by Tab, Space and Y: my.dat holds ？？？？ and 0, 結果.txt written"

# 2. A record of -1, as a hand-edited my.dat may hold, so that any score beats it: a hero who dies
# early with 0 points still opens the entry. The game reads my.dat at start-up, so it starts anew.
kill "$zeru_pid"
wait "$zeru_pid" 2>/dev/null || true
sed -i '18s/^.*$/-1\r/' "$game/dat/my.dat"
"$game/zeru" >>"$artifacts/zeru-play.log" 2>&1 &
zeru_pid=$!
wait_for_window

# Restart (Button1 at (276, 308)), then adventure (bouken_b at (276, 204)) until the hero dies.
# Clicks made while a message types wait their turn; the hero dies at the latest when the days
# run out (a day every three seconds, and most turns take some), so only a time limit applies.
xdotool mousemove --window "$window" 364 320 click 1
hero_started() { shot "$1" && bouken_enabled "$1"; }
wait_until 15 "the restart to enable the adventure button" hero_started "$work/now.png"
turns=0
dead=no
started=$SECONDS
while [ $((SECONDS - started)) -lt 720 ]; do
  xdotool mousemove --window "$window" 364 220 click 1
  turns=$((turns + 1))
  sleep 0.8  # the pace of the clicks, not a wait: clicks made while a message types queue up
  if [ "$turns" -eq 8 ]; then shot "$artifacts/mid-game.png"; fi
  shot "$work/now.png"
  if [ "$(bouken_dark "$work/now.png")" -eq 0 ]; then
    dead=yes
    break
  fi
done
[ "$dead" = yes ] || fail "the hero still lives after $turns clicks in $((SECONDS - started)) s"
# The death message and a last old-age message may still be typing; then the entry opens.
entry_open() { shot "$artifacts/dead.png" && [ "$(yellow_caption "$artifacts/dead.png")" -gt 20 ]; }
wait_until 30 "the record entry to open after the death (its caption is yellow on black)" entry_open
echo "the hero died after $turns clicks"
for button in "magic_b 306 244 140 25" "shop_b 306 279 140 23" "bouken_b 306 208 140 25"; do
  set -- $button
  [ "$(dark_pixels "$artifacts/dead.png" "$2" "$3" "$4" "$5")" -eq 0 ] || fail "$1 still looks enabled after the death"
done

# 3. The record entry is open over the picture area; a name typed into entry_l at (48, 92),
# 177 x 27, and OK (Button2) at (168, 172), 101 x 25, store the record.
enter_record_name ZERU
record="$(line "$game/dat/my.dat" 18)"
[ "$record" -ge 0 ] || fail "my.dat line 18 holds no new record ($record)"
[ "$(line "$game/結果.txt" 2 | iconv -f CP932 -t UTF-8)" = "名前：ZERUさん" ] || fail "結果.txt does not name the new holder"
echo "record stored: ZERU with $record points"

# 4. The restart still works: it asks first, and Enter answers yes.
xdotool mousemove --window "$window" 364 320 click 1
question_shown() { [ "$(xdotool search --onlyvisible --class zeru 2>/dev/null | wc -l)" -gt 1 ]; }
wait_until 10 "the restart to ask first (a second window)" question_shown
xdotool key Return
wait_until 15 "the restart after the death to start a hero" hero_started "$artifacts/restarted.png"
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "play-to-death test passed; screenshots in $artifacts"
