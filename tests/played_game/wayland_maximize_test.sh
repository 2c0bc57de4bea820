#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The built game as a Wayland client of Weston, driven as a player would: Weston runs in a window
# of a private Xvfb (its X11 back-end takes real pointer and keyboard input from xdotool, which a
# headless Weston has no way to receive), and the game runs on Weston with Qt's Wayland platform
# and the frame Qt draws around it. Then:
#  1. a click on the frame's maximize button: Weston asks the window to take the whole desktop;
#  2. Weston's own keys for maximize (Super+Shift+M, back to normal) and full screen (Super+Shift+F,
#     twice);
#  3. the game's own full screen (F11, twice).
# First, the frame shows the game's icon beside the title, read from the icons folder beside the
# executable as a copy run from the build folder has it. After each request, the game still runs
# and shows its 455 x 351 client area unchanged (centred on black when the window is larger).
# Screenshots are kept in the artifact folder.
# Usage: wayland_maximize_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

xvfb_screen=1024x768x24
start_xvfb
start_weston 800 600

mkdir "$work/game"
cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$runtime/icons" "$work/game/"
SDL_AUDIODRIVER=dummy WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
  "$work/game/zeru" >"$artifacts/zeru-wayland.log" 2>&1 &
zeru_pid=$!

screen="$work/screen.png"
kept+=("$screen" "$artifacts/wayland-last-seen.png")
# The status panel (276, 0), 177 x 201, is the only RGB(0, 0, 160) area: where it lies on the
# screen gives where the game's client area lies. Everything else is painted black and the bounding
# box of what is left is read (a whole screen written out as text takes seconds on each poll).
status_blue='#0000A0'
find_game() {
  import -window root "$screen" 2>/dev/null || return 1
  local box
  box="$(convert "$screen" -fill black +opaque "$status_blue" -format '%@' info: 2>/dev/null)" || return 1
  [[ $box =~ ^177x201\+([0-9]+)\+([0-9]+)$ ]] || return 1
  game_x=$((BASH_REMATCH[1] - 276))
  game_y=${BASH_REMATCH[2]}
}
# The score gauge (0, 324), 273 x 9, shows 30 of 18000 on the title screen: a row of it is all its
# background, RGB(0, 164, 242), and its width on the screen tells the size the game is shown at.
gauge_width() {
  convert "$screen" -crop "800x1+0+$((game_y + 328))" +repage "$work/line.txt"
  grep -c '#00A4F2' "$work/line.txt" || true
}
game_unchanged() {
  kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended: $(tail -n 3 "$artifacts/zeru-wayland.log")"
  find_game && [ "$(gauge_width)" = 273 ]
}
# Seen twice at the same place: the window has settled.
game_settled() {
  game_unchanged || return 1
  local first="$game_x,$game_y"
  sleep 0.3
  game_unchanged && [ "$game_x,$game_y" = "$first" ]
}
wait_until 30 "the game's window on Weston" game_settled
cp "$screen" "$artifacts/wayland-window.png"
echo "game window on Weston with its client area at ($game_x, $game_y)"
# The frame is 30 pixels high and draws the icon at 22 x 22 near its left end; without one, that
# part of the frame is a single colour.
icon_colours="$(convert "$screen" -crop "24x22+$((game_x + 2))+$((game_y - 26))" +repage -format '%k' info:)"
[ "$icon_colours" -ge 20 ] || fail "no icon in the window's frame ($icon_colours colours where it belongs)"
echo "the frame shows the game's icon ($icon_colours colours)"

# Weston's X11 back-end moves its own pointer by the motion it sees inside its window, counted
# from where the X pointer last entered it: the pointer first leaves Weston's window (800 x 600 at
# the top left of the screen), so that from its entry on, Weston's pointer is where the X one is.
# Otherwise clicks land elsewhere, on the desktop, which then also takes the keyboard from the game.
xdotool mousemove 1000 750
click_at() { xdotool mousemove "$1" "$2" click 1; }
# Focus: a click on the picture area, which takes no clicks on the title screen.
click_at $((game_x + 100)) $((game_y + 100))

# 1. The maximize button of Qt's frame: the second button from the right, 37 pixels left of the
# client area's right edge and 16 above its top.
before_x=$game_x
before_y=$game_y
maximized() { game_unchanged && [ "$game_x" != "$before_x" ]; }
click_at $((before_x + 455 - 37)) $((before_y - 16))
wait_until 10 "the maximized window to show the game centred" maximized
cp "$screen" "$artifacts/wayland-maximized.png"
corner="$(convert "$screen" -format '%[hex:p{'"$((game_x - 20))"','"$((game_y - 20))"'}]' info: | cut -c1-6)"
[ "$corner" = 000000 ] || fail "the maximized window is not black around the game ($corner)"
echo "maximized by the frame's button: the game goes on, centred at ($game_x, $game_y), 455 x 351"

# 2. Weston's keys: maximize again (back to normal), then full screen.
xdotool key super+shift+m
normal() { game_unchanged && [ "$game_x" = "$before_x" ]; }
wait_until 10 "the game to return to its normal window" normal
xdotool key super+shift+f
# Full screen on the 800 x 600 output: the game centred at ((800 - 455) / 2, (600 - 351) / 2).
full_screen() { game_unchanged && [ "$game_x,$game_y" = 172,124 ]; }
wait_until 10 "the game to go on in full screen, centred" full_screen
cp "$screen" "$artifacts/wayland-full-screen.png"
xdotool key super+shift+f
wait_until 10 "the game to return to its normal window" normal

# 3. The game's own full screen, F11, and back: the window is painted whole each time.
xdotool key F11
wait_until 10 "the game's full screen, centred" full_screen
xdotool key F11
wait_until 10 "the game's window after full screen, painted whole" normal
! grep -q "Protocol error\|fatal error" "$artifacts/zeru-wayland.log" || fail "the Wayland connection failed"
echo "Weston's maximize and full-screen keys, and F11: the game goes on, 455 x 351"
echo "wayland maximize test passed; screenshots in $artifacts"
