#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game by a gamepad alone, in a real window under openbox on a private Xvfb. The pad is a
# virtual one that the preloaded library plugs into the game's SDL and presses as this script
# writes to its FIFO.
#  1. Back opens the settings; there the D-pad raises the scale and lowers it again, chooses
#     English (the settings open again in it), lowers the volume and turns mute on and off again,
#     each reaching zeru.conf; South on the keys button shows the list of keys, East closes it;
#     Back opens the settings again, and the D-pad puts the language back before East closes them;
#  2. Start restarts, and South takes a turn of adventure at a time until the hero dies; a record
#     of -1 in my.dat makes any score a new one, so the record entry opens;
#  3. South there opens the letter picker; West clears the name it goes on from, the D-pad and
#     South spell あさ (a letter entered and deleted by West on the way), Start takes it, and
#     my.dat holds it on line 1 in code page 932.
# A shot of the picker is kept in the artifact folder when the test fails.
# Usage: pad_window_test.sh <runtime folder> <virtual pad library> <artifact folder>
set -euo pipefail

runtime="$1"
pad_library="$2"
artifacts="$3/pad"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

start_xvfb
start_window_manager openbox
export SDL_AUDIODRIVER=dummy
game="$work/game"
mkdir "$game"
cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$game/"
sed -i '18s/^.*$/-1\r/' "$game/dat/my.dat"
conf="$XDG_CONFIG_HOME/zeru/zeru.conf"
pad_log="$work/pad.log"
kept+=("$conf" "$artifacts/zeru.conf" "$pad_log" "$artifacts/pad.log")

# The test holds the FIFO open for reading and writing, so that neither side waits for the other
# to open it and the pad's reader sees no end of it while the test runs.
mkfifo "$work/pad"
exec 3<>"$work/pad"
# A sanitized game refuses to start unless its sanitizer's runtime is the first library loaded.
sanitizer_runtime="$(ldd "$game/zeru" | awk '$1 ~ /^lib[at]san\.so/ { print $3 }')"
LD_PRELOAD="${sanitizer_runtime:+$sanitizer_runtime:}$pad_library" ZERU_TEST_PAD_FIFO="$work/pad" \
  ZERU_TEST_PAD_LOG="$pad_log" "$game/zeru" --message-speed 400 >"$artifacts/zeru.log" 2>&1 3>&- &
zeru_pid=$!
wait_for_window

pad_says() { grep -qx "$1" "$pad_log" 2>/dev/null; }
presses=0
pressed_all() {
  if pad_says 'refused: .*\|gone\|cannot plug in: .*'; then fail "the pad: $(tail -n1 "$pad_log")"; fi
  [ "$(grep -c '^pressed ' "$pad_log")" -ge "$presses" ]
}
# Presses and lets go of each button in turn (south, east, west, north, start, back, dpad_up,
# dpad_down, dpad_left, dpad_right); returns once SDL has read each: the game acts on it soon after.
press() {
  local button
  for button; do
    echo "press $button" >&3
    presses=$((presses + 1))
    wait_until 10 "the pad's $button (press $presses) to be read" pressed_all
  done
}
active_window_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
named_window() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
remembers() { grep -qx "$1" "$conf" 2>/dev/null; }
explain_failure() {
  import -window root "$artifacts/failed.png"
  if [ -f "$work/picker.png" ]; then cp "$work/picker.png" "$artifacts/picker.png"; fi
  echo "active window: $(xdotool getactivewindow getwindowname 2>/dev/null)"
  echo "the pad's last lines:"; tail -n5 "$pad_log" 2>/dev/null
  echo "my.dat line 1: $(line "$game/dat/my.dat" 1 | iconv -f CP932 -t UTF-8 2>&1)"
}
wait_until 20 "the game to open the virtual pad" pad_says ready

# 1. The settings' rows: scale, full screen, calm title, high contrast, shortcut keys, language,
# message speed, volume, mute.
press back
wait_until 10 "Back to open the settings window with the keyboard" active_window_is 設定
press dpad_right
wait_until 10 "scale=2 in zeru.conf after Right" remembers scale=2
press dpad_left
wait_until 10 "scale=1 in zeru.conf after Left" remembers scale=1
press dpad_down dpad_down dpad_down dpad_down dpad_down dpad_right
wait_until 10 "language=en in zeru.conf after Right" remembers language=en
wait_until 10 "the settings to open again in English" active_window_is Settings
press dpad_down dpad_down dpad_left
wait_until 10 "volume=99 in zeru.conf after Left" remembers volume=99
press dpad_down dpad_right
wait_until 10 "mute=true in zeru.conf after Right" remembers mute=true
press dpad_left
wait_until 10 "mute=false in zeru.conf after Left" remembers mute=false
press dpad_down dpad_down south  # the pad's confirm button, then the keys
wait_until 10 "South on the keys button to show the list of keys" active_window_is "Keys and buttons"
press east
list_closed() { ! named_window "Keys and buttons"; }
wait_until 10 "East to close the list of keys" list_closed
press back
wait_until 10 "Back to open the settings again" active_window_is Settings
press dpad_down dpad_down dpad_down dpad_down dpad_down dpad_left
wait_until 10 "language=ja in zeru.conf after Left" remembers language=ja
wait_until 10 "the settings to open again in Japanese" active_window_is 設定
press east
settings_closed() { ! named_window 設定; }
wait_until 10 "East to close the settings" settings_closed
echo "settings by pad: scale, language, volume and mute changed in zeru.conf, the list of keys shown"

# 2. One turn at a time: a South pressed after the death would open the letter picker, and one
# pressed while a message types takes a turn later. The picture and message areas (0, 0) to
# (273, 305) staying the same a while tell that no message types; the score line below changes
# with every refresh.
yellow_caption() {  # yellow pixels in the caption row of the record entry
  convert "$1" -crop 273x30+0+0 +repage -fuzz 10% -fill black +opaque yellow \
    -fill white -opaque yellow -colorspace Gray -format '%[fx:round(mean*w*h)]' info:
}
crop_sum() { convert "$1" -crop 273x305+0+0 +repage -depth 8 rgb:- | md5sum; }
settled() {
  shot "$work/a.png" && sleep 0.6 && shot "$work/b.png" &&
    [ "$(crop_sum "$work/a.png")" = "$(crop_sum "$work/b.png")" ]
}
# The hero may also die of age between a shot and a South: that South then opens the letter
# picker, which covers the game's window.
picker_open() { active_window_is 名前の文字を選ぶ; }
press start
hero_started() { shot "$work/now.png" && bouken_enabled "$work/now.png"; }
wait_until 15 "Start to restart and enable the adventure button" hero_started
turns=0
started=$SECONDS
while :; do
  [ $((SECONDS - started)) -lt 720 ] || fail "the hero still lives after $turns turns in $((SECONDS - started)) s"
  wait_until 30 "turn $turns to end" settled
  if picker_open || ! bouken_enabled "$work/b.png"; then break; fi
  press south
  turns=$((turns + 1))
done
entry_open() { picker_open || { shot "$work/dead.png" && [ "$(yellow_caption "$work/dead.png")" -gt 20 ]; }; }
wait_until 30 "the record entry to open after the death" entry_open
echo "the hero died after $turns turns by South"

# 3. The picker goes on from the name in the record's field, ？？？？; its grid begins with the
# rows ぁあぃいぅうぇえぉおかがきぎくぐ and けげこごさ..., the selection on ぁ.
picker_open || press south
wait_until 10 "a press to open the letter picker with the keyboard" picker_open
shot_picker() { import -window "$(xdotool getactivewindow)" "$work/picker.png"; }
shot_picker
press west west west west
press dpad_right south dpad_down south west dpad_right dpad_right dpad_right south
shot_picker
press start
name="$(printf 'あさ' | iconv -f UTF-8 -t CP932)"
stored() { [ "$(line "$game/dat/my.dat" 1)" = "$name" ]; }
wait_until 10 "Start to store あさ on line 1 of my.dat" stored
record="$(line "$game/dat/my.dat" 18)"
[ "$record" -ge 0 ] || fail "my.dat line 18 holds no new record ($record)"
picker_gone() { ! named_window 名前の文字を選ぶ; }
wait_until 10 "the picker to close" picker_gone
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "pad window test passed: あさ stored with $record points"
