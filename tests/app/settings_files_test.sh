#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Which settings files the built game reads, end to end, without a display (Qt's offscreen
# platform) and with SDL's disk driver. WAVEMIX.INI is seen through its effect: one that refuses
# the device by name makes the game say so on standard error; otherwise the device opens and the
# disk driver creates its file. A copy from its own folder reads the one beside it, an installed
# copy the player's, else the system's; both read the player's zeru.conf.
# Usage: settings_files_test.sh <zeru executable> <runtime folder with dat/ and cg/>
#        <install's game folder> <install's data folder>   (both below the prefix, e.g. bin share/zeru)
set -euo pipefail

zeru="$1"
runtime="$2"
install_bindir="$3"
install_datadir="$4"
work="$(mktemp -d /tmp/zeru-settings-test.XXXXXX)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
refusing='[not compatible]
Default output=1'
refused="zeru: sound: Default output is not compatible with the realtime wavemixer"

# One copy of the game: own (exe, dat/ and cg/ in one folder) or installed (the game and its data
# in the folders this build installs them to, below a prefix), with a WAVEMIX.INI in each place named, and a zeru.conf when given.
#   run_case <label> <own|installed> <places: beside home dirs> <zeru.conf contents, <folder> or <fifo>> <wanted: refused|opened> <wanted extra stderr line>
run_case() {
  local label="$1" kind="$2" places="$3" conf="$4" want="$5" want_line="$6"
  local dir="$work/$label" bin
  mkdir -p "$dir/home" "$dir/config/zeru" "$dir/etc-a/zeru" "$dir/etc-b/zeru" "$dir/runtime"
  chmod 700 "$dir/runtime"
  if [ "$kind" = own ]; then
    bin="$dir/game"
    mkdir -p "$bin"
    cp -r "$runtime/dat" "$runtime/cg" "$bin/"
  else
    bin="$dir/prefix/$install_bindir"
    mkdir -p "$bin" "$dir/prefix/$install_datadir"
    cp -r "$runtime/dat" "$runtime/cg" "$dir/prefix/$install_datadir/"
  fi
  # A hard link is a copy as far as the game can tell (it finds its folder through the path it
  # was started by), without copying a sanitized build's executable eight times.
  ln "$zeru" "$bin/zeru" 2>/dev/null || cp "$zeru" "$bin/zeru"
  for place in $places; do
    case "$place" in
      beside) echo "$refusing" >"$bin/WAVEMIX.INI" ;;
      home) echo "$refusing" >"$dir/config/zeru/WAVEMIX.INI" ;;
      dirs) echo "$refusing" >"$dir/etc-b/zeru/WAVEMIX.INI" ;;
    esac
  done
  case "$conf" in
    "") ;;
    "<folder>") mkdir "$dir/config/zeru/zeru.conf" ;;
    "<fifo>") mkfifo "$dir/config/zeru/zeru.conf" ;;
    *) printf '%s\n' "$conf" >"$dir/config/zeru/zeru.conf" ;;
  esac

  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=disk \
    SDL_DISKAUDIOFILE="$dir/played.raw" HOME="$dir/home" XDG_RUNTIME_DIR="$dir/runtime" \
    XDG_DATA_HOME="$dir/data" XDG_CONFIG_HOME="$dir/config" XDG_CONFIG_DIRS="$dir/etc-a:$dir/etc-b" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    "$bin/zeru" >"$dir/out" 2>"$dir/err" </dev/null &
  pid=$!
  local got="" deadline=$((SECONDS + 60))
  while [ -z "$got" ]; do
    if grep -qF "$refused" "$dir/err"; then got=refused; elif [ -e "$dir/played.raw" ]; then got=opened; fi
    kill -0 "$pid" 2>/dev/null || { [ -n "$got" ] || got="ended"; }
    [ "$SECONDS" -lt "$deadline" ] || got="nothing within 60 s"
    [ -n "$got" ] || sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=""

  local lines expected_lines
  # SDL's disk driver announces itself on standard error.
  lines="$(grep -vF -e "$refused" -e "CRITICAL: " "$dir/err" || true)"
  expected_lines="$want_line"
  if [ "$got" != "$want" ] || [ "$lines" != "$expected_lines" ]; then
    echo "FAIL: $label: the device $got (wanted $want); other lines on standard error:"
    printf '  %s\n' "$lines"
    [ -z "$expected_lines" ] || printf '  wanted: %s\n' "$expected_lines"
    failures=$((failures + 1))
  fi
}

bad_conf="zeru: $work/%s/config/zeru/zeru.conf:2: scale=9 is not a whole number from 1 to 6; using 1"
run_case own-beside own "beside" "" refused ""
run_case own-elsewhere own "home dirs" "" opened ""
run_case installed-home installed "beside home dirs" "" refused ""
run_case installed-dirs installed "beside dirs" "" refused ""
run_case installed-beside installed "beside" "" opened ""
run_case installed-none installed "" "" opened ""
# shellcheck disable=SC2059
run_case own-conf own "" $'[display]\nscale=9\nfullscreen=no' opened "$(printf "$bad_conf" own-conf)"
# shellcheck disable=SC2059
run_case installed-conf installed "" $'[display]\nscale=9' opened "$(printf "$bad_conf" installed-conf)"
# A zeru.conf that is no file: the game starts at once and names it in one line.
cannot_read="zeru: cannot read $work/%s/config/zeru/zeru.conf: %s; using the defaults"
# shellcheck disable=SC2059
run_case conf-folder installed "" "<folder>" opened "$(printf "$cannot_read" conf-folder "Is a directory")"
# shellcheck disable=SC2059
run_case conf-fifo own "" "<fifo>" opened "$(printf "$cannot_read" conf-fifo "not a regular file")"

[ "$failures" = 0 ] || exit 1
echo "settings files test passed"
