#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game by keyboard alone, as a new player tries it, in a real window under openbox on a private
# Xvfb, with the focus and the announcements read over a private accessibility bus. The record
# starts as ZERU with 1074 points. Each row: keys pressed, then where the focus must be (role|name,
# as a screen reader has it) and what else must hold.
#  1. title: Tab reaches the record reset, named for what it does and marked at the window's edge;
#  2. during play, Tab x 3 and Space: a question naming the record; Escape keeps it whole;
#  3. while training is offered, Tab passes over the shop it covers;
#  4. at the death's record entry: a letter the record cannot hold is refused with a hint that is
#     heard; TIPS comes before OK, and after it the focus is back in the name; Enter stores the
#     name, and that is heard;
#  5. after the stored record, Tab and Space ask again, and Escape keeps the new record.
# Usage: keyboard_reach_test.sh <runtime folder> <artifact folder> <ja|en>
set -euo pipefail

runtime="$1"
artifacts="$2"
language="$3"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"
source "$(dirname "$0")/accessibility_bus.sh"

# The texts of the game's language that the rows name.
declare -A said
if [ "$language" = en ]; then
  said=([restart]="ReSTART !!!" [adventure]="Adventure!!!" [magic]="Magic heal!!!" [shop]="*Shopping"
    [training]="Train(-20G)" [reset]="Erase the record" [tips]="TIPS" [refused]='"ë" cannot be used in a name'
    [stored]="The new record is saved" [asked]='Erase the record "%s", ' [points]="1,074")
else
  said=([restart]="ＲｅＳＴＡＲＴ !!!" [adventure]="冒険！！！" [magic]="魔法で回復！！！" [shop]="★ショッピング"
    [training]="修行(-20G)" [reset]="記録を消す" [tips]="ＴＩＰＳ" [refused]="「ë」は名前に使えません"
    [stored]="新しい記録を保存しました" [asked]="記録「%s」" [points]="1074")
fi

start_xvfb
start_window_manager openbox
start_accessibility_bus
export SDL_AUDIODRIVER=dummy
mkdir "$work/game"
cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$work/game/"
game="$work/game"
LC_ALL=C sed -i -e '1s/^.*$/ZERU\r/' -e '18s/^.*$/1074\r/' "$game/dat/my.dat"  # C: line 1 is code page 932
"$game/zeru" --language "$language" >"$artifacts/zeru-keyboard-$language.log" 2>&1 &
zeru_pid=$!
wait_for_window
kept+=("$work/now.png" "$artifacts/keyboard-last-seen-$language.png")
xdotool mousemove 0 0  # the pointer rests on no button
xdotool windowactivate --sync "$window" 2>/dev/null || true
"$probe" listen 1500 >"$work/told.jsonl" &
server_pids="$! $server_pids"
wait_until 10 "the listener to start" grep -q listening "$work/told.jsonl"

record() { echo "$(line "$game/dat/my.dat" 1)|$(line "$game/dat/my.dat" 18)"; }
focus_now=""
# role|name, or role|* for any name.
focused_on() {
  focus_now="$("$probe" focused zeru 2>/dev/null)" || return 1
  [ "$focus_now" = "$1" ] || [[ "$1" == *'|*' && "${focus_now%%|*}" = "${1%%|*}" ]]
}
# keys...: presses each key, then waits for the focus named by the row.
row() {
  local expected="$1"
  shift
  [ $# -eq 0 ] || xdotool key --delay 100 "$@"
  wait_until 15 "the focus on '$expected' after ${*:-nothing} (last seen on '$focus_now')" focused_on "$expected"
}
button() { echo "push button|${said[$1]}"; }
# The focus marker: yellow on the bottom rows of the window, above where the hidden button lies.
marker_shown() { shot "$work/marker.png" && [ "$(convert "$work/marker.png" -crop 85x13+68+338 +repage -fuzz 10% -fill white -opaque yellow -fill black +opaque white -colorspace Gray -format '%[fx:round(mean*w*h)]' info:)" -gt 300 ]; }
marker_gone() { ! marker_shown; }
# Whether any object of the game, or any announcement, has a name holding all the texts given.
named_in() {
  /usr/bin/python3 - "$@" <<'PYTHON'
import json, sys
path, key, texts = sys.argv[1], sys.argv[2], sys.argv[3:]
names = [json.loads(line).get(key) or "" for line in open(path, encoding="utf-8")]
sys.exit(0 if any(all(text in name for text in texts) for name in names) else 1)
PYTHON
}
# The record reset's question is open, naming the record (and its points, where given).
question_names() {
  game_tree >"$work/tree.jsonl" 2>/dev/null && named_in "$work/tree.jsonl" name "$(printf "${said[asked]}" "$1")" "${@:2}"
}
told() { named_in "$work/told.jsonl" announcement "$1"; }
question_box_open() { [ "$(xdotool search --onlyvisible --class zeru 2>/dev/null | wc -l)" -gt 1 ]; }
question_gone() { [ "$(xdotool search --onlyvisible --class zeru 2>/dev/null | wc -l)" -eq 1 ]; }

# 1. The title screen.
wait_until 20 "the game on the accessibility bus" focused_on "$(button restart)"
row "$(button reset)" Tab
wait_until 5 "the focus marker at the window's bottom edge" marker_shown
shot "$artifacts/keyboard-marker-$language.png"
row "$(button restart)" shift+Tab
wait_until 5 "the focus marker to go with the focus" marker_gone
echo "title: Tab reaches '${said[reset]}', marked inside the window"

# 2. During play: Tab x 3 and Space ask; Escape keeps the record.
row "$(button restart)" space
bouken_dark() { dark_pixels "$1" 306 208 140 25; }
alive() { shot "$work/now.png" && [ "$(bouken_dark "$work/now.png")" -gt 20 ]; }
wait_until 15 "the hero to start" alive
shop_face="$(convert "$work/now.png" -crop 177x29+276+276 +repage -depth 8 rgb:- | md5sum)"
row "$(button magic)" Tab
row "$(button shop)" Tab
row "$(button reset)" Tab
xdotool key space
wait_until 10 "the question naming ZERU and ${said[points]}" question_names ZERU "${said[points]}"
xdotool key Escape
wait_until 10 "Escape to close the question" question_gone
[ "$(record)" = "ZERU|1074" ] || fail "the record after Escape is $(record)"
row "$(button adventure)" Tab
echo "play: Tab x 3 and Space ask about ZERU, 1074; Escape keeps the record"

# 3 to 5. Adventure turns until training is offered and until a death opens the record entry;
# a hero who dies first, or without a new record, is followed by another.
offered() { [ "$(convert "$1" -crop 177x29+276+276 +repage -depth 8 rgb:- | md5sum)" != "$shop_face" ]; }
yellow_caption() {
  convert "$1" -crop 273x30+0+0 +repage -fuzz 10% -fill black +opaque yellow \
    -fill white -opaque yellow -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
# The picture and message areas (0, 0) to (273, 305) stay the same a while: no message types. (The
# score line changes with every refresh.)
settled() {
  shot "$work/a.png" && sleep 0.6 && shot "$work/b.png" &&
    [ "$(crop_sum "$work/a.png")" = "$(crop_sum "$work/b.png")" ]
}
crop_sum() { convert "$1" -crop 273x305+0+0 +repage -depth 8 rgb:- | md5sum; }
trained=no
stored=no
started=$SECONDS
while [ "$trained" = no ] || [ "$stored" = no ]; do
  [ $((SECONDS - started)) -lt 1200 ] || fail "no training offer ($trained) or no record entry ($stored) in 1200 s"
  # One turn at a time: a Space pressed while a message types would wait, and after a death it
  # would press restart instead.
  wait_until 30 "the turn to end" settled
  if [ "$(bouken_dark "$work/b.png")" -gt 20 ]; then
    if [ "$trained" = no ] && offered "$work/b.png"; then
      # 3. The shop under the offer is no stop.
      row "$(button restart)" Tab
      row "$(button magic)" Tab
      row "$(button training)" Tab
      row "$(button reset)" Tab
      row "$(button adventure)" Tab
      shot "$artifacts/keyboard-training-$language.png"
      echo "training offered: Tab passes over the covered shop"
      trained=yes
    fi
    xdotool key space
    continue
  fi
  # The hero is dead; the record entry is open if the score beat the record.
  if [ "$(yellow_caption "$work/b.png")" -gt 20 ]; then
    row "text|*"
    if [ "$stored" = no ]; then
      # 4. A refused letter, TIPS and back, Enter.
      xdotool key ctrl+a
      xdotool type --delay 80 "Zoë"
      wait_until 10 "the refused letter to be told: ${said[refused]}" told "${said[refused]}"
      shot "$artifacts/keyboard-refused-$language.png"
      row "$(button tips)" Tab
      xdotool key space
      wait_until 10 "the tips to open" question_box_open
      xdotool key Escape
      wait_until 10 "the tips to close" question_gone
      row "text|*"
      xdotool type --delay 80 "Ab"
      xdotool key Return
      stored_zoab() { [ "$(line "$game/dat/my.dat" 1)" = ZoAb ]; }
      wait_until 10 "Enter to store ZoAb" stored_zoab
      wait_until 10 "the stored record to be told: ${said[stored]}" told "${said[stored]}"
      row "$(button restart)"
      points="$(line "$game/dat/my.dat" 18)"
      echo "record entry: ë refused and told, TIPS and back, Enter stored ZoAb with $points points"
      # 5. The record just stored: one Tab and Space ask about it, Escape keeps it.
      row "$(button reset)" Tab
      xdotool key space
      wait_until 10 "the question naming ZoAb" question_names ZoAb
      xdotool key Escape
      wait_until 10 "Escape to close the question" question_gone
      [ "$(record)" = "ZoAb|$points" ] || fail "the stored record after Escape is $(record)"
      row "$(button restart)" Tab
      echo "after the stored record: Tab and Space ask about ZoAb; Escape keeps it"
      stored=yes
    else
      xdotool key Return  # a later record: stored too
      row "$(button restart)"
    fi
  fi
  [ "$trained" = no ] || [ "$stored" = no ] || break
  # Another hero: the restart asks, Return answers yes; then back to the adventure button.
  row "$(button restart)"
  xdotool key space
  answer_question Return
  wait_until 15 "the next hero to start" alive
  row "$(button adventure)" shift+Tab
done
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "keyboard reach test passed in $language"
