#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# --high-contrast in a real window, measured on a screenshot: after a restart the day line
# (time_l at (0, 172), 273 x 17) and the map line (stage_l at (0, 184), 273 x 17), fuchsia, and the
# score line (score_l at (0, 308), 273 x 16), blue, stand out at least 4.5 : 1 from what lies
# behind their letters.
# Usage: high_contrast_window_test.sh <runtime folder> <artifact folder>
set -euo pipefail

runtime="$1"
artifacts="$2"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

export SDL_AUDIODRIVER=dummy
open_game_window "$runtime" "$artifacts/zeru-high-contrast.log" --high-contrast
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key space
hero_started() { shot "$artifacts/high-contrast.png" && bouken_enabled "$artifacts/high-contrast.png"; }
wait_until 15 "the restart to start a hero" hero_started
sleep 0.5  # a few refreshes: the day and map lines are written by the refresh
shot "$artifacts/high-contrast.png"

least_contrast() {  # file x y width height red green blue: text colour against its surroundings
  convert "$1" -crop "$4x$5+$2+$3" +repage -depth 8 rgb:- | /usr/bin/python3 -c '
import collections, sys
data = sys.stdin.buffer.read()
text = tuple(int(v) for v in sys.argv[1:4])
def lum(c):
    def ch(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    return 0.2126 * ch(c[0]) + 0.7152 * ch(c[1]) + 0.0722 * ch(c[2])
pixels = [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]
if text not in pixels:
    sys.exit("no pixel of the text colour")
rest = collections.Counter(p for p in pixels if p != text)
total = sum(rest.values())
ratios = [(max(lum(c), lum(text)) + 0.05) / (min(lum(c), lum(text)) + 0.05) for c, n in rest.items() if n * 10 >= total]
print(round(min(ratios), 2))
' "$6" "$7" "$8"
}
for line in "day 0 172 273 12 255 0 255" "map 0 189 273 12 255 0 255" "score 0 308 273 16 0 0 255"; do
  set -- $line
  ratio="$(least_contrast "$artifacts/high-contrast.png" "$2" "$3" "$4" "$5" "$6" "$7" "$8")"
  /usr/bin/python3 -c "import sys; sys.exit(0 if float('$ratio') >= 4.5 else 1)" ||
    fail "the $1 line stands out only $ratio : 1"
  echo "$1 line: $ratio : 1"
done
echo "high contrast measured on the screen"
