#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# An install straight after building the game alone, as ./run does: the content that only the
# install takes (the fresh first record, the icons) is removed from the build tree, the target
# zeru alone is built, and both install components must then install whole.
# Usage: install_after_game_build_test.sh <build folder>
set -euo pipefail

build="$1"
work="$(mktemp -d /tmp/zeru-install-after-build.XXXXXX)"
trap 'rm -rf "$work"' EXIT

rm -rf "$build/packaging/staging/first-record" "$build/packaging/staging/icons"
cmake --build "$build" --target zeru >"$work/build.log" || { cat "$work/build.log" >&2; exit 1; }
for component in game wavemix; do
  cmake --install "$build" --component "$component" --prefix "$work/$component" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    echo "FAIL: the component $component does not install after building the game alone" >&2
    exit 1
  }
done
for file in game/share/zeru/dat/my.dat game/share/icons/hicolor/256x256/apps/zeru.png game/bin/zeru; do
  [ -s "$work/$file" ] || { echo "FAIL: the install lacks $file" >&2; exit 1; }
done
echo "PASS"
