#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The tests that start a display or sound server of their own (ctest label "server"), each run
# RUNS times in a row on a busy machine: two busy loops per core run beside them, started here and
# stopped by process id at the end. A failed run stops that test's repeats and is reported with
# its output. Not part of ./test: it takes about RUNS times as long as those tests do.
# Usage: tests/busy_machine.sh [<build folder, default build/release> [<runs, default 10>]]
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build/release}"
runs="${2:-10}"
[ -f "$build/CTestTestfile.cmake" ] || { echo "no tests built in $build" >&2; exit 2; }

loops=()
stop_loops() {
  for pid in "${loops[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop_loops EXIT
for _ in $(seq $((2 * $(nproc)))); do
  (while :; do :; done) &
  loops+=($!)
done

echo "${#loops[@]} busy loops on $(nproc) cores; every server test of $build, $runs runs each"
started=$SECONDS
status=0
ctest --test-dir "$build" -L '^server$' --repeat "until-fail:$runs" --output-on-failure || status=$?
echo "took $((SECONDS - started)) s"
exit "$status"
