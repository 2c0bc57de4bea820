#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Makes the .deb with CPack from the install rules and checks it with dpkg-deb: its contents
# and its declared dependencies. As root, installs it with apt-get, starts the game from the
# installed desktop entry's command under a private Xvfb, and removes the package again.
# Usage: deb_test.sh <build folder> <AppStream id> <artifact folder>
set -euo pipefail

build="$1"
app_id="$2"
artifacts="$3"
mkdir -p "$artifacts"
source "$(dirname "$0")/../window/xvfb_game.sh"

installed_by_us=no
remove_package() {
  if [ "$installed_by_us" = yes ]; then
    apt-get remove -y -o DPkg::Lock::Timeout=300 zeru >"$artifacts/apt-remove.log" 2>&1 || true
  fi
}
# The game is stopped before its package goes.
trap 'status=$?; for pid in $zeru_pid; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done; zeru_pid=""; remove_package; (exit $status); cleanup' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$artifacts/cpack.log" 2>&1) || {
  cat "$artifacts/cpack.log" >&2
  fail "cpack could not make the package"
}
deb="$(ls "$work"/package/zeru_*.deb)"
[ -f "$deb" ] || fail "no zeru_*.deb was made"

dpkg-deb -I "$deb" >"$artifacts/deb-info.txt"
dpkg-deb -c "$deb" >"$artifacts/deb-contents.txt"
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins 'libsdl2-2.0-0' \
               fonts-ipafont-gothic fonts-ipafont-mincho; do
  grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = zeru ] || fail "the package is not called zeru"
for path in usr/bin/zeru usr/share/applications/zeru.desktop usr/share/icons/hicolor/256x256/apps/zeru.png \
            "usr/share/metainfo/$app_id.metainfo.xml" usr/share/man/man6/zeru.6 usr/share/zeru/dat/my.dat \
            usr/share/zeru/dat/1.wav usr/share/zeru/dat/name.dat usr/share/zeru/cg/title.bmp; do
  grep -q " \./$path\$" "$artifacts/deb-contents.txt" || fail "the package lacks /$path"
done

if [ "$(id -u)" != 0 ] || ! command -v apt-get >/dev/null; then
  echo "PASS (not root: the package was not installed)"
  exit 0
fi
if dpkg -s zeru >/dev/null 2>&1; then
  echo "PASS (a zeru package is installed already: left alone)"
  exit 0
fi
installed_by_us=yes
apt-get install -y -o DPkg::Lock::Timeout=300 "$deb" >"$artifacts/apt-install.log" 2>&1 || {
  cat "$artifacts/apt-install.log" >&2
  fail "apt-get could not install $deb"
}
export HOME="$work/home"
export XDG_DATA_HOME="$work/data-home"
mkdir -p "$HOME"
command_line="$(sed -n 's/^Exec=//p' /usr/share/applications/zeru.desktop)"
start_xvfb
(cd "$HOME" && exec $command_line) >"$artifacts/zeru.log" 2>&1 &
zeru_pid=$!
wait_for_window
[ -f "$XDG_DATA_HOME/zeru/my.dat" ] || fail "the installed game did not copy its first record"
echo "PASS"
