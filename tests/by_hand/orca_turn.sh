#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# By hand, not part of ./test: the desktop's screen reader (Orca, with speech-dispatcher) reading
# the Release game as a blind player hears it. Everything runs privately: an Xvfb with openbox, a
# session bus, a PulseAudio with a null sink for the synthesizer, speech-dispatcher logging every
# message it is given. Keys: Space on ＲｅＳＴＡＲＴ, Shift+Tab to the adventure button, then three
# adventure turns; or, with KEYS set, those keys instead, four seconds apart (KEYS="F2 Tab Tab F1").
# Prints the speech-dispatcher queue, which is what the player hears.
# With WAYLAND=1 the game is a Wayland client of Weston instead, Weston running in a window of the
# same Xvfb (its X11 back-end): xdotool's keys go to Weston's window and Weston hands them to the
# game. Orca stays on the Xvfb; it reads the game over the accessibility bus, which is the same
# D-Bus whatever display the game draws on. On Wayland the game always shows in its enlarging
# screen, so what Orca says there is to be compared with an X11 run with --scale 2.
# Needs: apt-get install orca speech-dispatcher espeak-ng openbox pulseaudio xvfb xdotool dbus-x11
#   (and weston for WAYLAND=1)
# Usage: [KEYS=...] [WAYLAND=1] tests/by_hand/orca_turn.sh [<folder with zeru, dat/ and cg/, default build/release/bin> [game options...]]
set -u
cd "$(dirname "$0")/../.."
src="${1:-build/release/bin}"
shift || true
work="$(mktemp -d /tmp/zeru-orca.XXXXXX)"
mkdir -p "$work/game" "$work/home" "$work/runtime/speech-dispatcher" "$work/speech-dispatcher"
chmod 700 "$work/runtime"
cp -a "$src/zeru" "$src/dat" "$src/cg" "$work/game/"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 SDL_AUDIODRIVER=dummy
pids=()
# Each program runs in a session of its own, whose id is its process id; the clean-up ends every
# process of those sessions and nothing else: speech-dispatcher's synthesizer modules (sd_espeak-ng)
# are its children and would outlive it, while other users' modules must live on.
start() {
  setsid "$@" &
  pids+=($!)
}
# Last started, first ended: the synthesizer module still writing to PulseAudio aborts otherwise.
cleanup() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid="${pids[i]}"
    pkill -TERM -s "$pid" 2>/dev/null
    kill "$pid" 2>/dev/null
  done
  wait 2>/dev/null
}
trap cleanup EXIT

number=$((100 + RANDOM % 800))
start Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1
sleep 2
export DISPLAY=":$number"
started="$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)"
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$started")"
pids+=("$(sed -n 2p <<<"$started")")
start openbox >"$work/openbox.log" 2>&1
start pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=true --load=module-null-sink \
  --load=module-native-protocol-unix >"$work/pulse.log" 2>&1
sleep 2
start speech-dispatcher -s -l 5 -t 0 -c unix_socket -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" \
  -L "$work/speech-dispatcher" >"$work/speech-dispatcher.out" 2>&1
sleep 2
if [ -n "${WAYLAND:-}" ]; then
  start weston --backend=x11-backend.so --config="$PWD/tests/played_game/weston.ini" --socket=wayland-zeru \
    --width=1000 --height=740 --idle-time=0 >"$work/weston.log" 2>&1
  sleep 4
  [ -S "$XDG_RUNTIME_DIR/wayland-zeru" ] || { echo "Weston did not start: see $work/weston.log" >&2; exit 1; }
fi
gsettings set org.gnome.desktop.interface toolkit-accessibility true 2>/dev/null
start orca --replace -u "$work/orca-settings" --debug-file="$work/orca.debug" >"$work/orca.log" 2>&1
sleep 8
if [ -n "${WAYLAND:-}" ]; then
  WAYLAND_DISPLAY=wayland-zeru QT_QPA_PLATFORM=wayland start "$work/game/zeru" "$@" >"$work/zeru.log" 2>&1
  sleep 8
  # The X window to give the keyboard to is Weston's (it sets no _NET_WM_PID, hence the name);
  # Weston itself gives the keyboard to the game's window, the newest one on its desktop.
  window="$(xdotool search --name '^Weston Compositor' | tail -n1)"
else
  start "$work/game/zeru" "$@" >"$work/zeru.log" 2>&1
  sleep 8
  window="$(xdotool search --pid "${pids[-1]}" | tail -n1)"
fi
xdotool windowactivate --sync "$window" 2>/dev/null
sleep 5
if [ -n "${KEYS:-}" ]; then
  for key in $KEYS; do
    xdotool key "$key"
    sleep 4
  done
else
  xdotool key space # ＲｅＳＴＡＲＴ, where the focus starts
  sleep 8
  xdotool key shift+Tab
  for _ in 1 2 3; do
    sleep 3
    xdotool key space
    sleep 12
  done
fi
# The game ends before the servers, so that nothing is cut off mid-sentence.
kill "${pids[-1]}" 2>/dev/null
sleep 2
echo "logs in $work"
awk '/Queueing message \|/ { on = 1; sub(/.*Queueing message \|/, "") }
     on { line = $0; if (sub(/\| with priority.*/, "", line)) on = 0; gsub(/<mark name="[^"]*"\/>|<\/?speak>/, "", line); print line }' \
  "$work/speech-dispatcher/speech-dispatcher.log"
