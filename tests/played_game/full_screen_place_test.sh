#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# F11 and --fullscreen under a real window manager on a private 1280 x 1024 Xvfb: openbox and
# xfwm4 (X11, the game's own window framed by the manager), or Weston (Wayland, the frame drawn by
# Qt). A player's round trips must leave the window where it was and whole on the screen:
#  1. F11 twice, two round trips: the window's place and its frame are as before each time;
#  2. seven quick presses of F11, then one more once it has settled: the same again;
#  3. the game started with --fullscreen, then F11: a window of the game's size, framed and wholly
#     on the screen (on X11 also centred on it; a Wayland compositor places windows itself).
# On X11 the client area's place is read with xwininfo and the frame with _NET_FRAME_EXTENTS; on
# Weston both are found in a screenshot of its output (the status panel's colour marks the client
# area, the frame Qt draws lies above it).
# Usage: full_screen_place_test.sh <runtime folder> <artifact folder> <openbox|xfwm4|weston>
set -euo pipefail

runtime="$1"
artifacts="$2"
manager="$3"
mkdir -p "$artifacts"
xvfb_screen=1280x1024x24
source "$(dirname "$0")/xvfb_game.sh"
export SDL_AUDIODRIVER=dummy
start_xvfb

# The private session bus that xfwm4 reads its settings over; it ends with the test.
start_session_bus() {
  local started
  started="$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)"
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$started")"
  server_pids="$server_pids $(sed -n 2p <<<"$started")"
}

case "$manager" in
  openbox)
    start_window_manager openbox
    ;;
  xfwm4)
    start_session_bus
    start_window_manager xfwm4 --compositor=off
    ;;
  weston)
    start_weston 1024 768
    export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
    ;;
  *) fail "unknown window manager $manager" ;;
esac

# Starts the game's copy (made once) with the given options.
run_game() {
  [ -d "$work/game" ] || { mkdir "$work/game" && cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$runtime/icons" "$work/game/"; }
  "$work/game/zeru" "$@" >>"$artifacts/zeru-$manager.log" 2>&1 &
  zeru_pid=$!
}
stop_game() {
  kill "$zeru_pid" 2>/dev/null || true
  wait "$zeru_pid" 2>/dev/null || true
}

if [ "$manager" = weston ]; then
  screen_w=1024
  screen_h=768
  screen="$work/screen.png"
  kept+=("$screen" "$artifacts/weston-last-seen.png")
  # The status panel (276, 0), 177 x 201 is the only RGB(0, 0, 160) area: where the client area is.
  place() {
    kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended: $(tail -n 3 "$artifacts/zeru-$manager.log")"
    import -window root "$screen" 2>/dev/null || return 1
    local box
    box="$(convert "$screen" -fill black +opaque '#0000A0' -format '%@' info: 2>/dev/null)" || return 1
    [[ $box =~ ^177x201\+([0-9]+)\+([0-9]+)$ ]] || return 1
    echo "$((BASH_REMATCH[1] - 276)),${BASH_REMATCH[2]}"
  }
  # Qt draws the frame, 30 pixels high with the icon near its left end; where no frame is drawn
  # that part of the screen is a single colour.
  frame() {
    local at
    at="$(place)" || return 1
    [ "$(convert "$screen" -crop "24x22+$((${at%,*} + 2))+$((${at#*,} - 26))" +repage -format '%k' info:)" -ge 20 ] &&
      echo "0, 0, 30, 0"
  }
  key() { xdotool key "$@"; }
  # Full screen on the 1024 x 768 output: the game at scale 2 (910 x 702), centred, its status
  # panel at ((1024 - 910) / 2 + 2 * 276, (768 - 702) / 2).
  full_screen() {
    import -window root "$screen" 2>/dev/null &&
      [ "$(convert "$screen" -fill black +opaque '#0000A0' -format '%@' info: 2>/dev/null)" = 354x402+609+33 ]
  }
  activate() {
    local at
    at="$(place)" || return 0
    # Weston follows the X pointer only from where it enters its window; the picture area takes no
    # click, and the X keyboard goes where the pointer is.
    xdotool mousemove 1200 900
    xdotool mousemove $((${at%,*} + 100)) $((${at#*,} + 100)) click 1
  }
else
  screen_w=1280
  screen_h=1024
  game_window() { xdotool search --onlyvisible --class zeru 2>/dev/null | head -n1; }
  place() {
    local id
    id="$(game_window)"
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
      /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { if (w == 455 && h == 351) print x "," y; else exit 1 }'
  }
  frame() {
    local id
    id="$(game_window)"
    [ -n "$id" ] || return 1
    xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= //p'
  }
  key() { xdotool key "$@"; }
  full_screen() {
    local id
    id="$(game_window)"
    [ -n "$id" ] && [ "$(xwininfo -id "$id" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }')" = "${screen_w}x${screen_h}" ]
  }
  activate() {
    local id
    id="$(game_window)"
    [ -n "$id" ] && xdotool windowactivate --sync "$id" 2>/dev/null || true
  }
fi

# The window, framed, at the same place twice a little apart: it has settled.
windowed_at=""
settled() {
  local first second
  first="$(place)" && [ -n "$(frame)" ] && [ "$(frame)" != "0, 0, 0, 0" ] || return 1
  sleep 0.3
  second="$(place)" || return 1
  [ "$first" = "$second" ] && windowed_at="$second|$(frame)"
}
# The frame wholly on the screen: frame extents are left, right, top, bottom.
frame_on_screen() {
  local x=${1%%,*} y=${1#*,} extents=$2 left right top bottom
  IFS=', ' read -r left right top bottom <<<"$extents"
  [ $((x - left)) -ge 0 ] && [ $((y - top)) -ge 0 ] &&
    [ $((x + 455 + right)) -le "$screen_w" ] && [ $((y + 351 + bottom)) -le "$screen_h" ]
}

run_game
wait_until 30 "the game's window, framed and settled" settled
start="$windowed_at"
echo "$manager: the window at ${start%|*} with frame extents ${start#*|}"
frame_on_screen "${start%|*}" "${start#*|}" || fail "the window does not start wholly on the screen: $start"

# 1. Two round trips.
for trip in 1 2; do
  activate
  key F11
  wait_until 20 "full screen (round trip $trip)" full_screen
  key F11
  wait_until 20 "the window back from full screen (round trip $trip)" settled
  echo "round trip $trip: the window at ${windowed_at%|*} with frame extents ${windowed_at#*|}"
  [ "$windowed_at" = "$start" ] || fail "round trip $trip moved the window: $start, then $windowed_at"
done

# 2. Quick presses, an odd count: full screen; then back.
activate
for _ in 1 2 3 4 5 6 7; do
  key F11
  sleep 0.05
done
wait_until 20 "full screen after seven quick presses" full_screen
sleep "$wait_scale"
key F11
wait_until 20 "the window back after the quick presses" settled
echo "after quick presses: the window at ${windowed_at%|*} with frame extents ${windowed_at#*|}"
[ "$windowed_at" = "$start" ] || fail "quick presses moved the window: $start, then $windowed_at"
stop_game

# 3. A game started in full screen, then F11.
rm -f "$XDG_CONFIG_HOME/zeru/zeru.conf"
run_game --fullscreen
wait_until 30 "the game started in full screen" full_screen
activate
key F11
wait_until 20 "the window after --fullscreen and F11" settled
echo "--fullscreen, then F11: the window at ${windowed_at%|*} with frame extents ${windowed_at#*|}"
frame_on_screen "${windowed_at%|*}" "${windowed_at#*|}" || fail "the window is not wholly on the screen: $windowed_at"
# A Wayland client has no say in where its window goes; an X11 client does.
if [ "$manager" != weston ]; then
  at="${windowed_at%|*}"
  centre_x=$((${at%,*} + 455 / 2))
  centre_y=$((${at#*,} + 351 / 2))
  [ "$centre_x" -ge $((screen_w / 2 - 40)) ] && [ "$centre_x" -le $((screen_w / 2 + 40)) ] &&
    [ "$centre_y" -ge $((screen_h / 2 - 40)) ] && [ "$centre_y" -le $((screen_h / 2 + 40)) ] ||
    fail "the window is not centred: its middle at ($centre_x, $centre_y)"
fi
import -window root "$artifacts/full-screen-place-$manager.png" 2>/dev/null || true
kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "full-screen place test passed under $manager"
