#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The built game's command line, with no display to open: each argument list gives its exit status
# and its one line, and the manual page lists every option that --help lists.
# Usage: command_line_test.sh <zeru executable> <manual page source>
set -euo pipefail

zeru="$1"
manual="$2"
work="$(mktemp -d /tmp/zeru-cli-test.XXXXXX)"
mkdir -m 700 "$work/runtime"
trap 'rm -rf "$work"' EXIT
failures=0

# Runs the game with no display and nowhere to keep settings but $work.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE HOME="$work/home" \
    XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
    "$@" >"$work/out" 2>"$work/err" </dev/null && status=0 || status=$?
}

# expect <exit status> <stream: out or err> <its first line> <the arguments, as one word list>
#        [<environment assignments, as one word list>]
expect() {
  local want_status="$1" stream="$2" want_line="$3" args="$4" assignments="${5:-}" other
  [ "$stream" = out ] && other=err || other=out
  # shellcheck disable=SC2086
  run $assignments "$zeru" $args
  local line
  line="$(head -n1 "$work/$stream")"
  # A wanted line ending in "..." asks only for that start (Qt words the rest).
  if [[ "$want_line" == *... && "$want_line" != *"[OPTION]..." ]]; then line="${line:0:$((${#want_line} - 3))}..."; fi
  if [ "$status" != "$want_status" ] || [ "$line" != "$want_line" ] || [ -s "$work/$other" ] ||
     { [ "$want_status" != 0 ] && [ "$(wc -l <"$work/err")" != 1 ]; }; then
    echo "FAIL: zeru $args: status $status (wanted $want_status), $stream: '$line' (wanted '$want_line')"
    sed 's/^/  stdout: /' "$work/out" | head -n3
    sed 's/^/  stderr: /' "$work/err" | head -n3
    failures=$((failures + 1))
  fi
}

hint="Try 'zeru --help'."
usage="Usage: zeru [OPTION]..."
expect 0 out "$usage" "--help"
expect 0 out "$usage" "-h"
expect 0 out "$usage" "--scale 2 --help --bogus"
expect 0 out "zeru 1.0" "--version"
expect 2 err "zeru: unexpected argument 'bogus'. $hint" "bogus"
expect 2 err "zeru: unknown option '--bogus'. $hint" "--bogus"
expect 2 err "zeru: unknown option '--bogus'. $hint" "--bogus --help"
expect 2 err "zeru: unexpected argument '--help'. $hint" "-- --help"
expect 1 err "zeru: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" "--scale 2 --"
expect 2 err "zeru: invalid scale '9': a whole number from 1 to 6 is needed. $hint" "--scale 9 --help"
expect 2 err "zeru: invalid scale '0': a whole number from 1 to 6 is needed. $hint" "--scale 0"
expect 2 err "zeru: invalid scale '7': a whole number from 1 to 6 is needed. $hint" "--scale 7"
expect 2 err "zeru: invalid scale 'x': a whole number from 1 to 6 is needed. $hint" "--scale x"
expect 2 err "zeru: option '--scale' needs a whole number from 1 to 6. $hint" "--scale"
expect 2 err "zeru: option '--fullscreen' takes no value. $hint" "--fullscreen=yes"
expect 1 err "zeru: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" ""
expect 1 err "zeru: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" "--scale 2 --fullscreen --calm-title"

# The version names the mixer too.
run "$zeru" --version
grep -q '^zeru wave mixer ' "$work/out" || { echo "FAIL: --version does not name the mixer"; failures=$((failures + 1)); }

# A display that is set but does not answer: Qt would abort (status 134); one line and 1 instead.
number=987
while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do number=$((number + 1)); done
expect 1 err "zeru: cannot open a display: could not connect to display :$number" "" "DISPLAY=:$number"
expect 1 err "zeru: cannot open a display: Could not find the Qt platform plugin \"none\" in \"\"" "" \
  "QT_QPA_PLATFORM=none"
expect 1 err "zeru: cannot open a display: ..." "" "WAYLAND_DISPLAY=zeru-test-none"
expect 1 err "zeru: cannot open a display: ..." "" "WAYLAND_DISPLAY=zeru-test-none XDG_SESSION_TYPE=wayland"
expect 1 err "zeru: cannot open a display: ..." "" "QT_QPA_PLATFORM=xcb"
# Without a display the settings are not even read: the display line is the only line.
mkdir -p "$work/config/zeru"
printf '[display]\nscale=9\n' >"$work/config/zeru/zeru.conf"
expect 1 err "zeru: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" ""
[ ! -e "$work/home" ] || { echo "FAIL: a refused start made $work/home"; failures=$((failures + 1)); }

# Every option of --help is in the manual page (which escapes its dashes).
run "$zeru" --help
for option in $(grep -oE '(^| )--?[a-z][a-z-]*' "$work/out" | tr -d ' ' | sort -u); do
  grep -qF -- "${option//-/\\-}" "$manual" || { echo "FAIL: the manual page does not list $option"; failures=$((failures + 1)); }
done

# The help names the keys' actions in the language the game would play in: the command line's,
# else the remembered one; a fault in the settings is not told there.
help_names() {
  local want="$1" args="$2"
  # shellcheck disable=SC2086
  run "$zeru" $args
  if ! grep -qF -- "$want" "$work/out" || [ -s "$work/err" ]; then
    echo "FAIL: zeru $args does not name $want, or says something on stderr"
    failures=$((failures + 1))
  fi
}
help_names "冒険！！！" "--help"
help_names "Adventure!!!" "--help --language en"
help_names "Adventure!!!" "--language en -h"
printf '[display]\nscale=9\nlanguage=en\n' >"$work/config/zeru/zeru.conf"
help_names "Adventure!!!" "--help"
help_names "冒険！！！" "--help --language ja"

[ "$failures" = 0 ] || exit 1
echo "command line test passed"
