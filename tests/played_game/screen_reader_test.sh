#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game as a screen reader and a keyboard-only player meet it, in a real window on a private
# Xvfb with a private accessibility bus, read with an AT-SPI client:
#  1. every label says its text, the gauges their value and maximum, the picture what it shows;
#  2. one adventure turn is told once, the whole message in one announcement;
#  3. by keyboard alone, turns until the hero dies with a new record: the death and the opening
#     record entry are told, and the focus is in the name field;
#  4. a name typed and Enter: the record is stored and told so, and one more Space (on restart,
#     which asks first) keeps it.
# Usage: screen_reader_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"
source "$(dirname "$0")/accessibility_bus.sh"

start_xvfb
start_accessibility_bus
export SDL_AUDIODRIVER=dummy
mkdir "$work/game"
cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$work/game/"
game="$work/game"
# A record of -1, as a hand-edited my.dat may hold: any score beats it.
sed -i '18s/^.*$/-1\r/' "$game/dat/my.dat"
# The letter keys and the pause key are played here, so they are asked for.
"$game/zeru" --shortcut-keys >"$artifacts/zeru-screen-reader.log" 2>&1 &
zeru_pid=$!
wait_for_window
xdotool windowfocus --sync "$window" 2>/dev/null || true

line() { sed -n "${2}p" "$1" | tr -d '\r'; }
explain_failure() {
  echo "last told:"; tail -n 12 "$work/told.jsonl" 2>/dev/null
  echo "my.dat, record and name: $(line "$game/dat/my.dat" 18) $(line "$game/dat/my.dat" 1)"
  echo "log:"; tail -n 20 "$artifacts/zeru-screen-reader.log"
  shot "$artifacts/screen-reader-failed.png"
}
tree_now() { game_tree >"$work/tree.jsonl" 2>/dev/null; }
shows() { tree_now && tree_has "$work/tree.jsonl" "$@"; }

# 1. Restart by keyboard (the focus starts on it), then read the window.
wait_until 20 "the game on the accessibility bus" tree_now
xdotool key space
wait_until 15 "the restart's question to be told" shows label "どうしますか？"
wait_until 5 "the start picture to be described" shows image "旅立ちの場面"
cp "$work/tree.jsonl" "$artifacts/screen-reader-tree.jsonl"
/usr/bin/python3 - "$work/tree.jsonl" <<'PYTHON' || fail "the window does not tell what it shows (see screen-reader-tree.jsonl)"
import json, sys
objects = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
labels = [o for o in objects if o["role"] == "label"]
bars = [o for o in objects if o["role"] == "progress bar"]
problems = []
status = [o for o in labels if "LV:" in o["name"] and "HP:" in o["name"]]
if not status: problems.append("no status panel with LV and HP")
if not any("日" in o["name"] for o in labels): problems.append("no days line")
entry = [o["name"] for o in labels if o["name"] in ("新記録達成！！！", "ENTRY YOUR NAME！！")]
if len(entry) != 2: problems.append(f"record entry labels: {entry}")
named = {o["name"]: o for o in bars}
for gauge in ("HP", "MP"):
    if gauge not in named: problems.append(f"no {gauge} gauge"); continue
    if not (0 < named[gauge]["value"] <= named[gauge]["maximum"]): problems.append(f"{gauge}: {named[gauge]}")
for problem in problems: print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
PYTHON
echo "the window tells its texts, gauges and picture"

# 2. The listener is heard only once the bridge has learnt of it, which takes a moment: the pause
# key (told when pressed, and again when pressed to resume) shows when. Then one turn; the
# adventure button is one Shift+Tab back from restart.
"$probe" listen 900 >"$work/told.jsonl" &
listener_pid=$!
server_pids="$listener_pid $server_pids"
wait_until 10 "the listener to start" grep -q listening "$work/told.jsonl"
announcements() { grep -c '"announcement"' "$work/told.jsonl" || true; }
told_since() { [ "$(announcements)" -gt "$1" ]; }
heard_pause() {
  local before
  before="$(announcements)"
  xdotool key p
  sleep "$wait_scale"
  told_since "$before"
}
wait_until 20 "the pause key to be told" heard_pause
if grep '"announcement"' "$work/told.jsonl" | tail -n1 | grep -q '一時停止'; then
  before="$(announcements)"
  xdotool key p
  wait_until 5 "the end of the pause to be told" told_since "$before"
fi
grep '"announcement"' "$work/told.jsonl" | tail -n1 | grep -q '再開' || fail "the pause was not told as ended: $(tail -n1 "$work/told.jsonl")"
mark="$(announcements)"
xdotool key shift+Tab space
wait_until 15 "the turn's message to be told" told_since "$mark"
turn_told() { grep '"announcement"' "$work/told.jsonl" | tail -n +$((mark + 1)); }
message_whole() {
  tree_now && tree_has "$work/tree.jsonl" label "$(turn_told | head -n1 | /usr/bin/python3 -c 'import json,sys; print(json.loads(sys.stdin.readline())["announcement"])')"
}
wait_until 5 "the announcement to be the whole message the window shows" message_whole
sleep $((2 * wait_scale))  # nothing more may be told for this turn (the refresh and a day tick come meanwhile)
[ "$(turn_told | wc -l)" -eq 1 ] || fail "one turn was told $(turn_told | wc -l) times: $(turn_told)"
echo "one turn, one announcement: $(turn_told)"

# 3. Space on the adventure button until the hero dies; a Space pressed during a message waits
# its turn. The entry box takes the focus, so the keys stop when the button is disabled.
bouken_dark() { dark_pixels "$1" 306 208 140 25; }
started=$SECONDS
while [ $((SECONDS - started)) -lt 720 ]; do
  shot "$work/now.png"
  [ "$(bouken_dark "$work/now.png")" -eq 0 ] && break
  xdotool key space
  sleep 0.8
done
[ "$(bouken_dark "$work/now.png")" -eq 0 ] || fail "the hero still lives after $((SECONDS - started)) s"
entry_told() { grep -q '新記録達成' "$work/told.jsonl"; }
wait_until 30 "the new record to be told" entry_told
grep '新記録達成' "$work/told.jsonl" | grep -q 'GAMEOVER\|寿命' || fail "the record was told without the death: $(grep 新記録 "$work/told.jsonl")"
name_focused() { [ "$("$probe" focused zeru 2>/dev/null | cut -d'|' -f1)" = text ]; }
wait_until 10 "the focus to be in the name field" name_focused
echo "death and new record told: $(grep 新記録 "$work/told.jsonl")"

# 4. The name, by keyboard alone; Enter stores it; then one more Space, which must not erase the
# record.
xdotool key ctrl+a
xdotool type --delay 50 "ZERU"
xdotool key Return
name_stored() { [ "$(line "$game/dat/my.dat" 1)" = ZERU ]; }
wait_until 10 "my.dat to hold the entered name ZERU" name_stored
stored_told() { grep -q '新しい記録を保存しました' "$work/told.jsonl"; }
wait_until 10 "the stored record to be told" stored_told
xdotool key space
question_shown() { [ "$(xdotool search --onlyvisible --class zeru 2>/dev/null | wc -l)" -gt 1 ]; }
wait_until 10 "Space after OK to press restart, which asks first" question_shown
xdotool key Escape
sleep "$wait_scale"  # a reset, had Space reached it, writes at once
[ "$(line "$game/dat/my.dat" 1)" = ZERU ] || fail "the record was erased: my.dat line 1 is $(line "$game/dat/my.dat" 1)"
[ "$(line "$game/結果.txt" 2 | iconv -f CP932 -t UTF-8)" = "名前：ZERUさん" ] || fail "結果.txt no longer names ZERU"
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "screen reader test passed"
