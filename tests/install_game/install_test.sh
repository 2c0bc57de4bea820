#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Installs the game into a temporary prefix and checks it as a desktop would: the installed
# files, the desktop entry, the AppStream metadata, and the installed game started from its
# desktop entry's command under a private Xvfb with a temporary HOME: it keeps its record in
# $XDG_DATA_HOME/zeru/ and writes nothing under the prefix.
# Usage: install_test.sh <build folder> <expected file list> <AppStream id> <artifact folder>
set -euo pipefail

build="$1"
expected="$2"
app_id="$3"
artifacts="$4"
mkdir -p "$artifacts"
source "$(dirname "$0")/../played_game/xvfb_game.sh"

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component game >"$artifacts/install.log"

(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$artifacts/installed.txt"
sed "s|@ZERU_APP_ID@|$app_id|" "$expected" | LC_ALL=C sort >"$work/expected.txt"
diff -u "$work/expected.txt" "$artifacts/installed.txt" || fail "the installed files differ from $expected"

desktop="$prefix/share/applications/zeru.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli refuses the metainfo"
if command -v man >/dev/null; then
  warnings="$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/zeru.6" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "the manual page has faults: $warnings"
fi

# Each icon is pixel art enlarged by a whole factor (crisp): shrinking it to its art and enlarging
# that again without smoothing gives it back pixel for pixel.
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/zeru.png"
  got="$(identify -format '%wx%h' "$icon")"
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
  if [ "$size" -ge 128 ]; then art=32; elif [ $((size % 24)) -eq 0 ]; then art=24; else art=16; fi
  convert "$icon" -sample "${art}x${art}" -sample "${size}x${size}" "$work/resampled.png"
  differing="$(compare -metric AE "$icon" "$work/resampled.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] || fail "the ${size}x${size} icon is not crisp ($differing pixels differ)"
done

# The prefix as the package leaves it: not to be written by the game.
find "$prefix" -exec touch -d '2000-01-01' {} +
touch -d '2001-01-01' "$work/installed-mark"

export HOME="$work/home"
export XDG_DATA_HOME="$work/data-home"
mkdir -p "$HOME"
command_line="$(sed -n 's/^Exec=//p' "$desktop")"
start_xvfb
(cd "$HOME" && PATH="$prefix/bin:$PATH" exec $command_line) >"$artifacts/zeru.log" 2>&1 &
zeru_pid=$!
wait_for_window

record="$XDG_DATA_HOME/zeru"
[ -f "$record/my.dat" ] || fail "the first start did not copy the first record to $record"
cmp -s "$record/my.dat" "$prefix/share/zeru/dat/my.dat" || fail "$record/my.dat is not the shipped first record"

# The hidden record reset button (one Tab from the restart button) asks, then stores the record.
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Tab
xdotool key space
answer_question y
wait_until 10 "the record reset to write 結果.txt in $record" test -f "$record/結果.txt"
first_line="$(head -n1 "$record/my.dat" | iconv -f CP932 -t UTF-8 | tr -d '\r')"
[ "$first_line" = "？？？？" ] || fail "the reset record starts with '$first_line'"

changed="$(find "$prefix" -newer "$work/installed-mark")"
[ -z "$changed" ] || fail "the game wrote under the prefix: $changed"
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) | diff -u "$artifacts/installed.txt" - ||
  fail "files appeared under the prefix"
ls "$record" >"$artifacts/record-folder.txt"
echo "PASS"
