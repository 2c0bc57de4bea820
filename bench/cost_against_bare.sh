#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The game's four costs, each as a ratio to a reference built here from startup/bare_window.cpp and
# measured in the same run, the programs alternating under one private Xvfb and session bus with
# SDL's dummy driver:
#   idle:    CPU after a restart with nothing typing (the refresh every 10 ms), against the bare
#            window repainted every 10 ms; goal 0.25x
#   title:   CPU on the title (its animation every 5 ms), against the bare window repainted every
#            5 ms; goal 0.5x
#   the same two against floors: the bare window repainting only a line where the score line is,
#            with another number every 10 ms, and only the picture area, by turns black and a
#            picture, every 5 ms: what the refresh and the title must repaint at the least; goal 1.05x
#   mapped:  process start to window mapped, against the floor (the bare window linked with SDL2
#            drawing the layout's three IPA families); goal 1.10x
#   memory:  peak resident set, against the same floor; goal 1.05x
# Each floor is measured a second time holding the sound device open as the game does from its
# start (GAME_SOUND in startup/bare_window.cpp): the floors of a game that plays its cues.
# Start-up and memory are also measured against the floor of the title: that floor holding the
# sound device, watching for pads, reading its texts as code page 932, showing the game's window
# icon (GAME_STACK) and painting the title's frames from three pictures every 5 ms, as the game's
# title does from its start with the stack it is built on.
# CPU is the run time the kernel charged to all the process's threads (/proc/PID/task/*/schedstat,
# in ns) over wall time; wake-ups are its voluntary context switches per second. Prints medians.
#
#   cmake --preset release && cmake --build --preset release
#   bench/cost_against_bare.sh       # REPS=5 PHASE_SECONDS=6 RUNS=12 by default
set -euo pipefail
cd "$(dirname "$0")/.."

GAME=${GAME:-build/release/bin/zeru}
REPS=${REPS:-5}
PHASE_SECONDS=${PHASE_SECONDS:-6}
SETTLE_SECONDS=${SETTLE_SECONDS:-2}
RUNS=${RUNS:-12}
SETTLE_MS=${SETTLE_MS:-1000}
[ -x "$GAME" ] || { echo "no $GAME: build the release preset first" >&2; exit 1; }
for tool in Xvfb xdotool xdpyinfo dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb xdotool x11-utils dbus)" >&2; exit 1; }
done

WORK=$(mktemp -d)
XVFB_PID="" PROGRAM_PID="" BUS_PID=""
cleanup() {
  [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null || true
  [ -n "$BUS_PID" ] && kill "$BUS_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

QT_FLAGS=$(pkg-config --cflags --libs Qt6Widgets)
# shellcheck disable=SC2086
c++ -O2 -fPIC -std=c++20 -o "$WORK/bare_window" bench/startup/bare_window.cpp $QT_FLAGS
# shellcheck disable=SC2086
c++ -O2 -fPIC -std=c++20 -DGAME_FONTS -o "$WORK/floor_window" bench/startup/bare_window.cpp $QT_FLAGS \
  -Wl,--no-as-needed $(pkg-config --libs sdl2)
# shellcheck disable=SC2086
c++ -O2 -fPIC -std=c++20 -DGAME_FONTS -DGAME_SOUND -o "$WORK/sound_floor_window" bench/startup/bare_window.cpp \
  $QT_FLAGS $(pkg-config --cflags --libs sdl2)
# shellcheck disable=SC2086
c++ -O2 -fPIC -std=c++20 -DGAME_FONTS -DGAME_SOUND -DGAME_STACK -o "$WORK/title_floor_window" \
  -Igame/qt/window/include -Igame/qt/widgets/include bench/startup/bare_window.cpp \
  game/qt/window/src/game_icon.cpp $QT_FLAGS $(pkg-config --cflags --libs sdl2)
cc -O2 -o "$WORK/map_clock" bench/startup/map_clock.c -lX11

number=90
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=":$number"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
# The player's zeru.conf and record stay out; no sound server is asked.
mkdir -m 700 "$WORK/runtime"
export XDG_CONFIG_HOME="$WORK/config" XDG_DATA_HOME="$WORK/data" XDG_RUNTIME_DIR="$WORK/runtime" SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
# A session bus of the run's own, as a desktop has one: without any, Qt and SDL's audio start
# each start a bus of their own (SDL's on the thread that maps the window), which no player's
# desktop makes them do.
{ read -r DBUS_SESSION_BUS_ADDRESS && read -r BUS_PID; } < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS

# Nanoseconds of CPU and voluntary context switches of all the threads of a process.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s + 0 }'; }

# Prints "<percent of one core> <wake-ups per second>" of PROGRAM_PID over PHASE_SECONDS.
measure() {
  local c0 c1 w0 w1 t0 t1
  c0=$(cpu_ns "$PROGRAM_PID") w0=$(wakeups "$PROGRAM_PID") t0=$(date +%s%N)
  sleep "$PHASE_SECONDS"
  c1=$(cpu_ns "$PROGRAM_PID") w1=$(wakeups "$PROGRAM_PID") t1=$(date +%s%N)
  awk -v c=$((c1 - c0)) -v w=$((w1 - w0)) -v t=$((t1 - t0)) 'BEGIN { printf "%.3f %.1f\n", 100 * c / t, w * 1e9 / t }'
}

# Starts "$@" and waits until its window (named $1 of the arguments) is visible.
start() {
  local name=$1
  shift
  "$@" >/dev/null 2>&1 &
  PROGRAM_PID=$!
  WINDOW=""
  for _ in $(seq 200); do
    WINDOW=$(xdotool search --pid "$PROGRAM_PID" --onlyvisible --name "$name" 2>/dev/null | head -1) && [ -n "$WINDOW" ] && break
    sleep 0.05
  done
  [ -n "$WINDOW" ] || { echo "the window of $1 did not appear" >&2; exit 1; }
  sleep "$SETTLE_SECONDS"
}
stop() { kill "$PROGRAM_PID"; wait "$PROGRAM_PID" 2>/dev/null || true; PROGRAM_PID=""; }
# Measures a reference program (its window named "bare") into $WORK/<name>.
reference() {
  local name=$1
  shift
  start bare "$@"
  measure >>"$WORK/$name"
  stop
}

for ((rep = 1; rep <= REPS; rep++)); do
  start zeru "$GAME"
  measure >>"$WORK/title"
  xdotool mousemove --window "$WINDOW" 364 320 click 1 >/dev/null  # restart; the first asks nothing
  sleep "$SETTLE_SECONDS"
  measure >>"$WORK/idle"
  stop
  reference bare5 "$WORK/bare_window" 5
  reference bare10 "$WORK/bare_window" 10
  reference line10 "$WORK/bare_window" --label-every 10
  reference area5 "$WORK/bare_window" --area-every 5
  reference line10s "$WORK/sound_floor_window" --label-every 10
  reference area5s "$WORK/sound_floor_window" --area-every 5
  echo "repetition $rep: title $(tail -1 "$WORK/title"), idle $(tail -1 "$WORK/idle")," \
    "bare every 5 ms $(tail -1 "$WORK/bare5"), every 10 ms $(tail -1 "$WORK/bare10")," \
    "line $(tail -1 "$WORK/line10"), area $(tail -1 "$WORK/area5")," \
    "with sound: line $(tail -1 "$WORK/line10s"), area $(tail -1 "$WORK/area5s") (% of a core, wake-ups/s)"
done

: >"$WORK/game" && : >"$WORK/floor" && : >"$WORK/sound_floor" && : >"$WORK/title_floor"
# The title floor reads the game's icon from the game's folder.
export FLOOR_GAME_FOLDER
FLOOR_GAME_FOLDER=$(dirname "$GAME")
for _ in $(seq "$RUNS"); do
  "$WORK/map_clock" "$SETTLE_MS" "$GAME" >>"$WORK/game"
  "$WORK/map_clock" "$SETTLE_MS" "$WORK/floor_window" >>"$WORK/floor"
  "$WORK/map_clock" "$SETTLE_MS" "$WORK/sound_floor_window" >>"$WORK/sound_floor"
  "$WORK/map_clock" "$SETTLE_MS" "$WORK/title_floor_window" --area-every 5 >>"$WORK/title_floor"
done

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column() { cut -d' ' -f"$2" "$WORK/$1" | median; }
report() {  # label, game, reference, goal, unit, reference's name
  awk -v l="$1" -v g="$2" -v r="$3" -v goal="$4" -v u="$5" -v n="$6" 'BEGIN {
    printf "%-8s game %8.2f %-3s %-28s %8.2f %-3s %5.2fx   goal <= %.2fx  %s\n",
      l, g, u, n, r, u, g / r, goal, (g / r <= goal) ? "met" : "NOT MET" }'
}
echo
echo "medians of $REPS repetitions of ${PHASE_SECONDS} s (CPU) and of $RUNS starts (mapped, memory)"
report idle "$(column idle 1)" "$(column bare10 1)" 0.25 % "bare repainted every 10 ms"
report idle "$(column idle 1)" "$(column line10 1)" 1.05 % "floor: a line every 10 ms"
report idle "$(column idle 1)" "$(column line10s 1)" 1.05 % "the same, with sound open"
report title "$(column title 1)" "$(column bare5 1)" 0.50 % "bare repainted every 5 ms"
report title "$(column title 1)" "$(column area5 1)" 1.05 % "floor: the area every 5 ms"
report title "$(column title 1)" "$(column area5s 1)" 1.05 % "the same, with sound open"
report mapped "$(column game 1)" "$(column floor 1)" 1.10 ms "floor"
report mapped "$(column game 1)" "$(column sound_floor 1)" 1.10 ms "floor with sound open"
report mapped "$(column game 1)" "$(column title_floor 1)" 1.10 ms "floor of the title"
memory() { awk '{ print $2 / 1024 }' "$WORK/$1" | median; }
report memory "$(memory game)" "$(memory floor)" 1.05 MB "floor"
report memory "$(memory game)" "$(memory sound_floor)" 1.05 MB "floor with sound open"
report memory "$(memory game)" "$(memory title_floor)" 1.05 MB "floor of the title"
echo "wake-ups per second: game idle $(column idle 2), title $(column title 2);" \
  "bare every 10 ms $(column bare10 2), every 5 ms $(column bare5 2);" \
  "floors: line $(column line10 2), area $(column area5 2);" \
  "with sound: line $(column line10s 2), area $(column area5s 2)"
