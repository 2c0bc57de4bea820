#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Runs the built game in a real X window on a private Xvfb and drives it with xdotool:
# the window's size and title, the running title animation, and a restart that shows the start
# picture and enables the game buttons. Screenshots are kept in the artifact folder.
# Usage: real_window_test.sh <runtime folder with zeru, dat/ and cg/> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

open_game_window "$runtime" "$artifacts/zeru.log"

info="$(xwininfo -id "$window")"
width="$(sed -n 's/^ *Width: //p' <<<"$info")"
height="$(sed -n 's/^ *Height: //p' <<<"$info")"
[ "$width" = 455 ] && [ "$height" = 351 ] || fail "window is ${width}x${height}, not 455x351"
title="$(xdotool getwindowname "$window")"
[ "$title" = "ザムリザムリヨルネピア　ver1.0 Zeru Works" ] || fail "window title is '$title'"

# The picture area (273 x 200 at the top left) of a screenshot of the window.
picture_area() { convert "$1" -crop 273x200+0+0 +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }

shot "$artifacts/title.png"
first="$(picture_area "$artifacts/title.png")"
title_moved() {
  shot "$work/title-later.png" && [ "$(picture_area "$work/title-later.png")" != "$first" ]
}
wait_until 5 "the title animation to change the picture area" title_moved
cp "$work/title-later.png" "$artifacts/title-later.png"

# The start picture fills the picture area, stretched; compare above the map and days lines.
convert "$work/game/cg/start.bmp" -sample '273x200!' -crop 273x168+0+0 +repage "$work/expected.png"
start_picture_difference() {
  convert "$1" -crop 273x168+0+0 +repage "$work/shown.png"
  compare -metric RMSE "$work/expected.png" "$work/shown.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/' || true
}
buttons=("bouken_b 306 208 140 25" "magic_b 306 244 140 25" "shop_b 306 279 140 23")
started() {
  shot "$artifacts/started.png" || return 1
  awk -v d="$(start_picture_difference "$artifacts/started.png")" 'BEGIN { exit !(d < 0.05) }' || return 1
  local button
  for button in "${buttons[@]}"; do
    set -- $button
    [ "$(dark_pixels "$artifacts/started.png" "$2" "$3" "$4" "$5")" -gt 20 ] || return 1
  done
}

# Restart: Button1 lies at (276, 308), 177 x 25.
xdotool mousemove --window "$window" 364 320 click 1
wait_until 15 "the restart to show the start picture and enable the game buttons" started
difference="$(start_picture_difference "$artifacts/started.png")"
echo "start picture shown (normalised RMSE $difference against the stretched start.bmp)"

# Game buttons: count dark pixels on each button's face before and after the restart.
for button in "${buttons[@]}"; do
  set -- $button
  before="$(dark_pixels "$artifacts/title.png" "$2" "$3" "$4" "$5")"
  after="$(dark_pixels "$artifacts/started.png" "$2" "$3" "$4" "$5")"
  [ "$before" -eq 0 ] || fail "$1 shows dark caption pixels before the restart ($before)"
  [ "$after" -gt 20 ] || fail "$1 does not look enabled after the restart ($after dark pixels)"
  echo "$1: $before dark pixels before the restart, $after after"
done

kill -0 "$zeru_pid" 2>/dev/null || fail "zeru ended during the test"
echo "real window test passed; screenshots in $artifacts"
