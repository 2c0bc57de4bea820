#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The built game where a hostile or unlucky player puts it, in a real window on a private Xvfb
# with SDL's disk driver:
#  1. a copy in a folder named in Shift-JIS bytes with a terminal escape code, started from
#     another copy's folder: it finds its data, saves in its own folder (the record reset) and
#     leaves the other copy's record alone, and plays 1.wav then start.wav at the restart;
#  2. the same with every sound a valid 20 KB wave at 1 Hz: each is refused, named on standard
#     error with the folder escaped, and the game plays on with flat memory;
#  3. a FIFO in place of a data file, a sound, a picture or WAVEMIX.INI: the window still comes;
#  4. a FIFO or a folder in place of zeru.conf: the window comes, the file is named in one line at
#     the start and once more when F11 cannot save in it.
# Usage: hostile_folder_test.sh <runtime folder> <sound_stream_check> <artifact folder>
set -euo pipefail

runtime="$1"
check="$2"
artifacts="$3"
mkdir -p "$artifacts"
source "$(dirname "$0")/xvfb_game.sh"

start_xvfb
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$work/played.raw"

# "ゲーム" in Shift-JIS bytes, then ESC [31m, which would turn a terminal red.
foreign="$work/$(printf '\x83\x51\x81\x5B\x83\x80\x1B[31m')"
escaped_foreign="$work/\\x83Q\\x81[\\x83\\x80\\x1B[31m"

copy_game() {  # folder
  rm -rf "$1"
  mkdir -p "$1"
  cp -r "$runtime/zeru" "$runtime/dat" "$runtime/cg" "$1/"
}
# Starts a copy with another folder as the current one.
run_copy() {  # folder log
  (cd "$work/elsewhere" && exec "$1/zeru") >"$2" 2>&1 &
  zeru_pid=$!
}
stop_copy() {
  kill "$zeru_pid" 2>/dev/null || true
  wait "$zeru_pid" 2>/dev/null || true
  zeru_pid=""
}
line() { sed -n "${2}p" "$1" | tr -d '\r'; }
error_box_shown() { [ -n "$(xdotool search --onlyvisible --name '^zeru$' 2>/dev/null || true)" ]; }

# Another copy's record in the folder the game is started from: it must never be touched.
mkdir -p "$work/elsewhere/dat"
printf 'another copy\r\n' >"$work/elsewhere/dat/my.dat"

# 1. The Shift-JIS folder.
copy_game "$foreign"
run_copy "$foreign" "$artifacts/foreign.log"
wait_for_window
! error_box_shown || fail "an error box at start-up in the Shift-JIS folder (see foreign.log)"
xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key Tab
xdotool key space
answer_question y
reset_written() {
  [ "$(line "$foreign/dat/my.dat" 1 | iconv -f CP932 -t UTF-8)" = "？？？？" ] && [ -s "$foreign/結果.txt" ]
}
wait_until 10 "the record reset to write my.dat and 結果.txt in the Shift-JIS folder" reset_written
[ "$(cat "$work/elsewhere/dat/my.dat")" = $'another copy\r' ] || fail "the other copy's record was rewritten"
[ ! -e "$work/elsewhere/結果.txt" ] || fail "a 結果.txt was written in the current folder"
xdotool mousemove --window "$window" 364 320 click 1
start_heard() { "$check" "$work/played.raw" "$foreign/dat/1.wav" "$foreign/dat/start.wav" >/dev/null 2>&1; }
wait_until 20 "1.wav then start.wav played from the Shift-JIS folder" start_heard
stop_copy
echo "Shift-JIS folder: data found, record saved there, the restart heard"

# 2. Every sound a valid wave of 20000 bytes at 1 Hz: 220 MB each once converted to 11025 Hz.
wave_at_1hz() {
  printf 'RIFF\x44\x4E\x00\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x01\x00\x00\x00'
  printf '\x01\x00\x00\x00\x01\x00\x08\x00data\x20\x4E\x00\x00'
  head -c 20000 /dev/zero | tr '\0' '\200'
}
mkdir -p "$work/slow"
wave_at_1hz >"$work/slow/slow.wav"
for wave in "$foreign"/dat/*.wav; do cp "$work/slow/slow.wav" "$wave"; done
run_copy "$foreign" "$artifacts/slow.log"
wait_for_window
xdotool mousemove --window "$window" 364 320 click 1
hero_started() { shot "$work/now.png" && bouken_enabled "$work/now.png"; }
wait_until 15 "the restart to enable the adventure button with every sound refused" hero_started
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 364 220 click 1
  sleep 0.5  # further apart than a double click (400 ms), not a wait for the game
done
refusal="zeru: sound: The wave $escaped_foreign/dat/1.wav would take 220500000 bytes converted, more than the 33554432 a wave may hold"
refused() { grep -qxF "$refusal" "$artifacts/slow.log"; }
wait_until 10 "the refusal of 1.wav on standard error" refused
! grep -q $'\x1B' "$artifacts/slow.log" || fail "an escape code reached standard error"
rss_kb="$(awk '/^VmRSS:/ { print $2 }' "/proc/$zeru_pid/status")"
[ "$rss_kb" -lt 300000 ] || fail "the game holds $rss_kb kB after refusing its sounds"
stop_copy
echo "1 Hz waves refused with their sizes, the folder escaped on standard error, $rss_kb kB held"

# 3. FIFOs that nothing writes, one at a time, each in a fresh copy. A start-up that waited on one
# would show no window at all; each is told to the player (an error box) or on standard error.
fifo_case() {  # relative path of the FIFO; how it is told: "box", "restart" or a line of the log
  local game="$work/fifo" log="$artifacts/fifo-${1//\//-}.log"
  copy_game "$game"
  rm -f "$game/$1"
  mkfifo "$game/$1"
  run_copy "$game" "$log"
  told() { grep -qxF "$1" "$log"; }
  case "$2" in
    box) wait_until 20 "an error box for $1 a FIFO" error_box_shown ;;
    restart)
      wait_for_window
      xdotool mousemove --window "$window" 364 320 click 1
      wait_until 15 "the restart with $1 a FIFO to enable the adventure button" hero_started
      wait_until 10 "$1 refused on standard error" told "zeru: sound: Failed to open wave file $game/$1"
      ;;
    *)
      wait_for_window
      wait_until 10 "'$2' on standard error" told "$2"
      ;;
  esac
  stop_copy
  echo "FIFO as $1: refused without a hang"
}
fifo_case dat/my.dat box
fifo_case dat/name.dat box
fifo_case cg/title.bmp box
fifo_case dat/1.wav "zeru: sound: Failed to open wave file $work/fifo/dat/1.wav"
fifo_case WAVEMIX.INI "wavemix: settings file ignored, not a regular file: $work/fifo/WAVEMIX.INI"
fifo_case dat/start.wav restart

# 4. zeru.conf that is no file.
conf="$XDG_CONFIG_HOME/zeru/zeru.conf"
conf_case() {  # what zeru.conf is: fifo or folder; the reason it cannot be read
  local log="$artifacts/conf-$1.log"
  copy_game "$work/conf"
  rm -rf "$conf"
  mkdir -p "$(dirname "$conf")"
  if [ "$1" = fifo ]; then mkfifo "$conf"; else mkdir "$conf"; fi
  run_copy "$work/conf" "$log"
  told() { grep -qxF "$1" "$log"; }
  wait_for_window
  wait_until 10 "zeru.conf a $1 named at the start" told "zeru: cannot read $conf: $2; using the defaults"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key F11
  wait_until 10 "zeru.conf a $1 named at F11" told "zeru: cannot save the settings in $conf: $2"
  kill -0 "$zeru_pid" 2>/dev/null || fail "the game ended with zeru.conf a $1 (see conf-$1.log)"
  stop_copy
  rm -rf "$conf"
  echo "zeru.conf a $1: named, and the game goes on"
}
conf_case fifo "not a regular file"
conf_case folder "Is a directory"
echo "hostile folder test passed"
