# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Sourced by the shell tests: fail, and wait_until, which polls what can be seen (a file, a window,
# a sound) until a deadline instead of waiting a fixed time. A test that runs a program whose end
# would make every wait vain names the variable holding its process id in `watched` (and the
# program in `watched_name`): a wait then fails as soon as that program has ended.
watched=""
watched_name=""

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs a check every 0.1 s until it succeeds, and prints how long that took (deadlines are generous
# for a loaded machine); fails the test after the deadline.
#   wait_until <seconds> <what is awaited, for the messages> <command...>
wait_until() {
  local seconds="$1" what="$2" started=$SECONDS pid
  shift 2
  until "$@"; do
    pid="${watched:+${!watched}}"
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then fail "$watched_name ended while waiting for $what"; fi
    [ $((SECONDS - started)) -lt "$seconds" ] || fail "waited $seconds s for $what"
    sleep 0.1
  done
  echo "$what: after $((SECONDS - started)) s"
}
