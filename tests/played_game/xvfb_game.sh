# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Sourced by the real-window tests: a private Xvfb (800 x 600 unless xvfb_screen says otherwise),
# a copy of the built game running on it, and clean-up of both when the test ends. Sets work,
# DISPLAY, zeru_pid and window, and private XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME.
#   start_xvfb; start_game <runtime folder> <log file>; wait_for_window
# Nothing waits a fixed time: wait_until (tests/common/wait_until.sh) polls what can be seen until
# a deadline, and a test that times out says what it was waiting for.
work="$(mktemp -d /tmp/zeru-window-test.XXXXXX)"
# The player's own settings and caches are neither read nor written: F11 in one test would
# otherwise start the next test's game in full screen.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
xvfb_pid=""
zeru_pid=""
server_pids=""  # servers a test starts on the display (a compositor), stopped before Xvfb
window=""
kept=()  # pairs of a file in $work and where to keep it when the test ends, passed or failed

# A test may define explain_failure to print what it saw when it fails.
cleanup() {
  local status=$? i
  if [ "$status" -ne 0 ] && declare -F explain_failure >/dev/null; then explain_failure >&2 || true; fi
  for pid in $zeru_pid $server_pids $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  for ((i = 0; i + 1 < ${#kept[@]}; i += 2)); do
    cp "${kept[i]}" "${kept[i + 1]}" 2>/dev/null || true
  done
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT

source "$(dirname "${BASH_SOURCE[0]}")/../common/wait_until.sh"
watched=zeru_pid
watched_name=zeru

shot() { import -window "$window" "$1"; }
dark_pixels() {  # file x y width height: pixels darker than a quarter of white
  convert "$1" -crop "$4x$5+$2+$3" +repage -colorspace Gray -threshold 25% -negate -format '%[fx:round(mean*w*h)]' info:
}
# An enabled button draws its caption and glyph dark, a disabled one grey. Restart: Button1 at
# (276, 308), 177 x 25; adventure: bouken_b, whose face lies at (306, 208), 140 x 25.
restart_enabled() { [ "$(dark_pixels "$1" 276 308 177 25)" -gt 20 ]; }
bouken_enabled() { [ "$(dark_pixels "$1" 306 208 140 25)" -gt 20 ]; }
# A line of a text file, without its carriage return.
line() { sed -n "${2}p" "$1" | tr -d '\r'; }

# Types a name into the open record entry (entry_l at (48, 92), 177 x 27) and presses OK
# (Button2 at (168, 172), 101 x 25); returns once dat/my.dat of $game holds it. The typed name
# must show before OK is pressed: a shot of the cleared field is compared with later ones.
enter_record_name() {
  local name=$1
  entry_area() { convert "$1" -crop 177x27+48+92 +repage -depth 8 rgb:- | md5sum | cut -d' ' -f1; }
  xdotool mousemove --window "$window" 136 105 click 1
  xdotool key ctrl+a
  shot "$work/entry-cleared.png"
  xdotool type --delay 50 "$name"
  name_shown() {
    shot "$artifacts/entry-typed.png" && [ "$(entry_area "$artifacts/entry-typed.png")" != "$(entry_area "$work/entry-cleared.png")" ]
  }
  wait_until 5 "the typed name to show in the record entry" name_shown
  xdotool mousemove --window "$window" 218 184 click 1
  name_stored() { [ "$(line "$game/dat/my.dat" 1)" = "$name" ]; }
  wait_until 10 "my.dat to hold the entered name $name on line 1" name_stored
}

# The game's question box (a second visible window of the game): waits for it, gives it the
# keyboard and presses the key that answers it (y, n, Escape, Return).
answer_question() {
  local box=""
  question_box() {
    box="$(xdotool search --onlyvisible --class zeru 2>/dev/null | grep -vx "$window" | head -n1 || true)"
    [ -n "$box" ]
  }
  wait_until 10 "the game's question box" question_box
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key "$1"
}

# Weston on the private display, in an X11 window of width x height ($1, $2), its socket
# An X11 window manager (openbox, xfwm4) on the display, as a player's desktop has one: it gives
# each new window the keyboard. Its log goes to the artifact folder.
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
start_window_manager() {
  "$@" >"$artifacts/$1.log" 2>&1 &
  server_pids="$! $server_pids"
  wait_until 20 "$1 to manage the screen" wm_ready
}

# $XDG_RUNTIME_DIR/$socket, configured by weston.ini beside this file.
start_weston() {
  socket=wayland-zeru
  weston --backend=x11-backend.so --config="$(dirname "${BASH_SOURCE[0]}")/weston.ini" --socket="$socket" --width="$1" --height="$2" \
    --idle-time=0 >"$artifacts/weston.log" 2>&1 &
  server_pids="$! $server_pids"
  compositor_ready() { [ -S "$XDG_RUNTIME_DIR/$socket" ]; }
  wait_until 20 "Weston to open its socket" compositor_ready
}

# A private display on a random high number: the lowest free number is the one another test's
# Xvfb may be releasing at that very moment, and a server that starts while the old one still
# tears down loses its socket. A display counts as ours once its socket file exists and answers.
# -noreset: by default the server resets when its last client leaves, and a client that connects
# during that reset (the game, right after the readiness probe) is refused.
start_xvfb() {
  local number
  for _ in 1 2 3 4 5; do
    number=$((100 + RANDOM % 800))
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 "${xvfb_screen:-800x600x24}" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq $((100 * wait_scale))); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if [ -S "/tmp/.X11-unix/X$number" ] && xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=":$number"
        break 2
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  done
  [ -n "$xvfb_pid" ] || fail "Xvfb did not start"
  export XDG_RUNTIME_DIR="$work/xdg"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM
  # The game is killed at the end, so a leak report could only be noise.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
}

# The game writes beside itself, so it runs from a copy. Arguments after the log file go to the game.
start_game() {
  mkdir "$work/game"
  cp -r "$1/zeru" "$1/dat" "$1/cg" "$work/game/"
  if [ -d "$1/icons" ]; then cp -r "$1/icons" "$work/game/"; fi
  "$work/game/zeru" "${@:3}" >"$2" 2>&1 &
  zeru_pid=$!
}

# What most tests begin with: a private Xvfb, then the game, as start_game takes it, up and drawn.
open_game_window() {
  start_xvfb
  start_game "$@"
  wait_for_window
}

wait_for_window() {
  window=""
  wait_until 20 "a visible zeru window" window_found
  wait_until 20 "the window to draw its restart button" window_drawn
}

window_found() {
  window="$(xdotool search --onlyvisible --class zeru 2>/dev/null | head -n1 || true)"
  [ -n "$window" ]
}
window_drawn() { shot "$work/drawn.png" 2>/dev/null && restart_enabled "$work/drawn.png"; }
