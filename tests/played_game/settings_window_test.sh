#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The settings in a real window under openbox on a private Xvfb, by a right click and the keyboard
# alone:
#  1. a right click on the game opens its menu, and Enter its first item, the settings;
#  2. the scale raised by the Up key doubles the game's window at once and reaches zeru.conf;
#  3. the volume typed in and the language chosen among its buttons reach zeru.conf; the language
#     takes the game's window and the settings at once, which open again in it with the focus kept;
#  4. high contrast, turned on from there, reaches zeru.conf with the settings still open;
#  5. Escape closes the settings, F1 opens the list of keys, F2 the settings again, all in English.
# Usage: settings_window_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2/settings"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

xvfb_screen=1280x1024x24
start_xvfb
start_window_manager openbox
export SDL_AUDIODRIVER=dummy
start_game "$runtime" "$artifacts/zeru.log"
wait_for_window
conf="$XDG_CONFIG_HOME/zeru/zeru.conf"
kept+=("$conf" "$artifacts/zeru.conf")
xdotool windowfocus --sync "$window" 2>/dev/null || true
visible_windows() { xdotool search --onlyvisible --class zeru 2>/dev/null | wc -l; }
named_window() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# The window with the keyboard, as the window manager has given it.
active_window_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }
remembers() { grep -qx "$1" "$conf" 2>/dev/null; }
width_of() { xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p'; }
first_width="$(width_of "$window")"
explain_failure() {
  import -window root "$artifacts/failed.png"
  echo "active window: $(xdotool getactivewindow getwindowname 2>/dev/null)"
  echo "visible zeru windows:"; xdotool search --onlyvisible --class zeru getwindowname %@ 2>/dev/null
}

# 1.
xdotool mousemove --window "$window" 200 200 click 3
menu_open() { [ "$(visible_windows)" -gt 1 ]; }
wait_until 10 "the game's menu" menu_open
xdotool key Return
wait_until 10 "the settings window to have the keyboard" active_window_is 設定
import -window root "$artifacts/settings.png"

# 2. The focus starts on the scale.
xdotool key Up
wait_until 10 "scale=2 in zeru.conf" remembers scale=2
doubled() { window_found && [ "$(width_of "$window")" -ge $((2 * first_width - 20)) ]; }
wait_until 10 "the game's window at twice its width" doubled

# 3. Scale, full screen, calm title, high contrast, shortcut keys, language, message speed, volume.
xdotool key Tab Tab Tab Tab Tab Tab Tab ctrl+a
xdotool type 50
xdotool key Tab
wait_until 10 "volume=50 in zeru.conf" remembers volume=50
japanese_title="$(xdotool getwindowname "$window")"
xdotool key shift+Tab shift+Tab shift+Tab Right
wait_until 10 "language=en in zeru.conf" remembers language=en
wait_until 10 "the settings again, in English" active_window_is Settings
game_in_english() { window_found && [ "$(xdotool getwindowname "$window")" != "$japanese_title" ]; }
wait_until 10 "the game's window titled in English" game_in_english
import -window root "$artifacts/settings-en.png"

# 4. From the language's buttons: shortcut keys, then high contrast.
xdotool key shift+Tab shift+Tab space
wait_until 10 "high-contrast=true in zeru.conf" remembers high-contrast=true
wait_until 10 "the settings again, in high contrast" active_window_is Settings

# 5.
xdotool key Escape
settings_closed() { ! named_window Settings; }
wait_until 10 "the settings to close" settings_closed
window_found
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key F1
wait_until 10 "the list of keys" active_window_is "Keys and buttons"
xdotool key Escape
wait_until 10 "the game to have the keyboard back" active_window_is "$(xdotool getwindowname "$window")"
xdotool key F2
wait_until 10 "the settings again, by F2" active_window_is Settings
xdotool key Escape
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "settings window test passed"
