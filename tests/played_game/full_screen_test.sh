#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The built game in a real X window on a private 1280 x 1024 Xvfb, driven with xdotool:
#  1. the window carries the game's icon (_NET_WM_ICON);
#  2. during a game, F11 pressed while a message types: once it has typed, the game fills the
#     screen at scale 2 (1280 / 455 and 1024 / 351 both lie between 2 and 3), centred on black,
#     and the message stands whole;
#  3. F11 again returns to a 455 x 351 window, and the game goes on.
# Screenshots are kept in the artifact folder.
# Usage: full_screen_test.sh <runtime folder with zeru, dat/, cg/ and icons/> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

xvfb_screen=1280x1024x24
export SDL_AUDIODRIVER=dummy
open_game_window "$runtime" "$artifacts/zeru-full-screen.log"

# 1. The icon, as X11 desktops read it: width, height, then the pixels.
icon="$(xprop -id "$window" _NET_WM_ICON)"
[[ "$icon" == "_NET_WM_ICON(CARDINAL) = "* ]] || fail "the window carries no icon: $icon"
echo "icon: ${icon:0:60}..."

size_of() { xwininfo -id "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'; }
# The visible game window (it changes when the game is shown enlarged).
game_window() { xdotool search --onlyvisible --class zeru 2>/dev/null | head -n1; }
pixel() { convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6; }
crop_sum() { convert "$1" -crop "$2" +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

# 2. Restart, an adventure turn, and F11 at once while its message types.
hero_started() { shot "$1" && bouken_enabled "$1"; }
xdotool mousemove --window "$window" 364 320 click 1
wait_until 15 "the restart to enable the adventure button" hero_started "$work/started.png"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool mousemove --window "$window" 364 220 click 1 key F11

full_screen() {
  local shown
  shown="$(game_window)"
  [ -n "$shown" ] && [ "$(size_of "$shown")" = 1280x1024 ]
}
wait_until 20 "the game to fill the 1280 x 1024 screen" full_screen
# The message stands whole once two looks half a second apart agree; at scale 2 the message
# label (0, 204), 273 x 101 lies at (185, 569), 546 x 202 on the screen.
message_area=546x202+185+569
# Pixels off the black background: the letters, in whatever colour the event types them (a boss
# speaks in red).
lit_pixels() {
  convert "$1" -crop "$message_area" +repage -colorspace Gray -threshold 10% -format '%[fx:round(mean*w*h)]' info:
}
message_settled() {
  import -window root "$work/a.png" && sleep 0.5 && import -window root "$work/b.png" &&
    [ "$(lit_pixels "$work/b.png")" -gt 50 ] &&
    [ "$(crop_sum "$work/a.png" "$message_area")" = "$(crop_sum "$work/b.png" "$message_area")" ]
}
wait_until 20 "the message typed during the toggle to stand whole" message_settled
cp "$work/b.png" "$artifacts/full-screen.png"
screen="$artifacts/full-screen.png"
letters="$(lit_pixels "$screen")"
[ "$letters" -gt 50 ] || fail "the message area shows no text after the toggle ($letters lit pixels)"

# The game at scale 2 lies at ((1280 - 910) / 2, (1024 - 702) / 2) = (185, 161), black around it.
# The record line hi_l, (0, 336), 453 x 12 in RGB(128, 128, 192), marks where the game lies and
# how large it is: on the screen (185, 833) to (1090, 856).
record_line=8080c0
expect_pixel() {  # x y colour what
  local found
  found="$(pixel "$screen" "$1" "$2")"
  [ "${found,,}" = "$3" ] || fail "$4: pixel ($1, $2) is $found, not $3"
}
expect_not_pixel() {
  local found
  found="$(pixel "$screen" "$1" "$2")"
  [ "${found,,}" != "$3" ] || fail "$4: pixel ($1, $2) is $found"
}
for at in "0 0" "184 500" "1095 500" "640 160" "640 863" "1279 1023"; do
  expect_pixel $at 000000 "the screen around the game is black"
done
expect_pixel 185 833 "$record_line" "the record line starts at (185, 833)"
expect_pixel 1090 856 "$record_line" "the record line ends at (1090, 856)"
expect_not_pixel 1091 845 "$record_line" "the record line is 906 pixels wide"
expect_not_pixel 600 832 "$record_line" "the record line is 24 pixels high"
expect_not_pixel 600 857 "$record_line" "the record line is 24 pixels high"
echo "full screen: the game at scale 2, centred at (185, 161) on black; the message typed whole ($letters lit pixels)"

# 3. F11 again: back to the window.
xdotool key F11
windowed() {
  window="$(game_window)"
  [ -n "$window" ] && [ "$(size_of "$window")" = 455x351 ]
}
wait_until 20 "the game to return to a 455 x 351 window" windowed
wait_until 10 "the window to show the game" window_drawn
shot "$artifacts/windowed-again.png"
screen="$artifacts/windowed-again.png"
expect_pixel 0 336 "$record_line" "the record line is back at (0, 336)"
expect_pixel 452 347 "$record_line" "the record line ends at (452, 347)"
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "full-screen test passed; screenshots in $artifacts"
