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

# Every deadline is given for an idle machine and multiplied by wait_scale: how many times longer
# than there a fixed piece of shell work takes here and now, a whole number from 1 to 10. It is
# measured once, when the first script sources this, and handed down to the scripts that one starts
# through ZERU_WAIT_SCALE, which also sets it by hand.
measure_wait_scale() {
  # The loop takes 0.12 s of processor time on the machine the deadlines were set on.
  local reference_us=120000 started=$EPOCHREALTIME i elapsed_us
  for ((i = 0; i < 50000; i++)); do :; done
  elapsed_us=$((${EPOCHREALTIME/./} - ${started/./}))
  local scale=$(((elapsed_us + reference_us - 1) / reference_us))
  echo $((scale < 1 ? 1 : scale > 10 ? 10 : scale))
}
if [[ ! "${ZERU_WAIT_SCALE:-}" =~ ^[1-9][0-9]*$ ]]; then
  ZERU_WAIT_SCALE="$(measure_wait_scale)"
fi
export ZERU_WAIT_SCALE
wait_scale=$ZERU_WAIT_SCALE

# Runs a check every 0.1 s until it succeeds, and prints how long that took; fails the test after
# the deadline, given in seconds on an idle machine and scaled by wait_scale.
#   wait_until <seconds> <what is awaited, for the messages> <command...>
wait_until() {
  local seconds=$(($1 * wait_scale)) what="$2" started=$SECONDS pid
  shift 2
  until "$@"; do
    pid="${watched:+${!watched}}"
    if [ -n "$pid" ] && ! kill -0 "$pid" 2>/dev/null; then fail "$watched_name ended while waiting for $what"; fi
    [ $((SECONDS - started)) -lt "$seconds" ] || fail "waited $seconds s (deadline scaled by $wait_scale) for $what"
    sleep 0.1
  done
  echo "$what: after $((SECONDS - started)) s"
}
