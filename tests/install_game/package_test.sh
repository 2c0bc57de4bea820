#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The Debian packages as a distribution makes them: from a clean copy of the committed tree (as
# CI's fresh clone has it), dpkg-buildpackage builds zeru and libwavemix-dev once, running the
# tests that need no display or sound server (debian/rules); lintian
# --pedantic must report no error and no warning; blhc checks that every compile and link of the
# build log got the hardening flags; autopkgtest runs debian/tests on the installed packages. As
# root, it installs the build dependencies first and removes the packages autopkgtest installed.
# Usage: package_test.sh <artifact folder>
set -euo pipefail

tree="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$1"
artifacts="$(cd "$1" && pwd)"
rm -rf "${artifacts:?}"/*
work="$(mktemp -d /tmp/zeru-package.XXXXXX)"
packages=(zeru libwavemix-dev)
installed_before=()
for package in "${packages[@]}"; do
  if dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    installed_before+=("$package")
  fi
done
cleanup() {
  local status=$? package remove=()
  for package in "${packages[@]}"; do
    if [[ " ${installed_before[*]} " != *" $package "* ]] &&
      dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      remove+=("$package")
    fi
  done
  if [ "${#remove[@]}" -gt 0 ]; then
    apt-get purge -y -o DPkg::Lock::Timeout=300 "${remove[@]}" >"$artifacts/apt-purge.log" 2>&1 || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
source "$(dirname "$0")/../common/wait_until.sh"

source="$work/zeru"
mkdir "$source"
git -C "$tree" archive HEAD | tar -x -C "$source"
if [ "$(id -u)" = 0 ]; then
  apt-get build-dep -y -o DPkg::Lock::Timeout=300 "$source" >"$artifacts/build-dep.log" 2>&1 ||
    fail "apt-get build-dep could not install the build dependencies (see $artifacts/build-dep.log)"
fi

echo "-- dpkg-buildpackage -us -uc -b (log: $artifacts/build.log)"
(cd "$source" && dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$artifacts/build.log" 2>&1 || {
  tail -n 40 "$artifacts/build.log" >&2
  fail "dpkg-buildpackage failed"
}
ran="$(grep -E '^100% tests passed, 0 tests failed out of [0-9]+' "$artifacts/build.log" | tail -n 1)"
[ -n "$ran" ] || fail "the package build ran no tests (see $artifacts/build.log)"
echo "   $ran"
changes="$(ls "$work"/zeru_*.changes)"
cp "$work"/*.deb "$changes" "$artifacts/"

echo "-- lintian --pedantic"
lintian --pedantic --display-info --fail-on error,warning "$changes" >"$artifacts/lintian.txt" 2>&1 || {
  cat "$artifacts/lintian.txt" >&2
  fail "lintian reports errors or warnings"
}

echo "-- blhc"
blhc --bindnow "$artifacts/build.log" >"$artifacts/blhc.txt" 2>&1 || {
  cat "$artifacts/blhc.txt" >&2
  fail "blhc finds compiles or links without the hardening flags"
}

if [ "$(id -u)" != 0 ]; then
  echo "PASS (not root: autopkgtest, which installs the packages, did not run)"
  exit 0
fi
echo "-- autopkgtest (log: $artifacts/autopkgtest.log)"
autopkgtest --output-dir "$artifacts/autopkgtest" "$changes" "$source" -- null \
  >"$artifacts/autopkgtest.log" 2>&1 || {
  tail -n 60 "$artifacts/autopkgtest.log" >&2
  fail "autopkgtest failed"
}
grep -E '^(game|mixer-library) +' "$artifacts/autopkgtest.log" | tail -n 2
echo "PASS"
