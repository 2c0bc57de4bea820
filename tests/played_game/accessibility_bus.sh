# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT

# Sourced after xvfb_game.sh by the tests that read the game as a screen reader does: a private
# session bus, on which the accessibility bus and its registry start when first asked for, and
# the game's accessibility switched on without a screen reader running. Sets probe.
#   start_accessibility_bus
probe="$(dirname "${BASH_SOURCE[0]}")/atspi_probe.py"

start_accessibility_bus() {
  local started
  started="$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)"
  export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$started")"
  server_pids="$server_pids $(sed -n 2p <<<"$started")"
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  # The bus launcher and the registry outlive nothing: they end with the session bus.
  "$probe" listen 0.1 >/dev/null || fail "no accessibility bus on the private session bus"
}

# Every object of the game, one JSON line each, once the game is on the accessibility bus.
game_tree() { "$probe" tree zeru; }
tree_has() {  # file role name: an object of that role and exactly that name
  /usr/bin/python3 - "$@" <<'PYTHON'
import json, sys
path, role, name = sys.argv[1:4]
objects = [json.loads(line) for line in open(path, encoding="utf-8")]
sys.exit(0 if any(o["role"] == role and o["name"] == name for o in objects) else 1)
PYTHON
}
