#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The Debian packages as a distribution makes them: from a clean copy of the committed tree (as
# CI's fresh clone has it), dpkg-source -b makes the source package (a native one: the tree
# carries its own packaging), and, as the build daemons do, dpkg-source -x unpacks it elsewhere
# and dpkg-buildpackage builds zeru, libwavemix1 and libwavemix-dev from that once, running the
# tests that need no display or sound server (debian/rules; dpkg-gensymbols fails the build when
# libwavemix's exports differ from debian/libwavemix1.symbols); lintian --pedantic must report no
# error and no warning on the source and binary packages; blhc checks that every compile and link
# of the build log got the hardening flags; i18nspector checks the translation catalogues;
# autopkgtest runs debian/tests on the installed packages. As root, it installs the build
# dependencies first and removes the packages autopkgtest installed.
# Usage: package_test.sh <artifact folder>
set -euo pipefail

tree="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$1"
artifacts="$(cd "$1" && pwd)"
rm -rf "${artifacts:?}"/*
work="$(mktemp -d /tmp/zeru-package.XXXXXX)"
packages=(zeru libwavemix1 libwavemix-dev)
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

committed="$work/committed/zeru"
mkdir -p "$committed"
git -C "$tree" archive HEAD | tar -x -C "$committed"
echo "-- dpkg-source -b, then -x elsewhere (log: $artifacts/source.log)"
(cd "$work/committed" && dpkg-source -b zeru) >"$artifacts/source.log" 2>&1 || {
  cat "$artifacts/source.log" >&2
  fail "dpkg-source -b could not make the source package"
}
dsc="$(ls "$work"/committed/zeru_*.dsc)"
source="$work/zeru"
dpkg-source -x "$dsc" "$source" >>"$artifacts/source.log" 2>&1 || {
  cat "$artifacts/source.log" >&2
  fail "dpkg-source -x could not unpack $dsc"
}
cp "$dsc" "$work"/committed/zeru_*.tar.* "$artifacts/"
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
lintian --pedantic --display-info --fail-on error,warning "$changes" "$dsc" >"$artifacts/lintian.txt" 2>&1 || {
  cat "$artifacts/lintian.txt" >&2
  fail "lintian reports errors or warnings"
}

echo "-- blhc"
blhc --bindnow "$artifacts/build.log" >"$artifacts/blhc.txt" 2>&1 || {
  cat "$artifacts/blhc.txt" >&2
  fail "blhc finds compiles or links without the hardening flags"
}

echo "-- i18nspector"
i18nspector "$source"/po/*.po >"$artifacts/i18nspector.txt" 2>&1 || true
# The project's contact address lies on a domain reserved for examples (RFC 2606), which
# i18nspector takes for no address at all; every other error or warning fails.
if grep -E '^[EW]: ' "$artifacts/i18nspector.txt" |
  grep -vE '^W: [^ ]+: invalid-(report-msgid-bugs-to|last-translator) .*@example\.org>?.$'; then
  fail "i18nspector finds errors or warnings in the catalogues (see $artifacts/i18nspector.txt)"
fi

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
grep -E '^(game|mixer-library|shared-library) +' "$artifacts/autopkgtest.log" | tail -n 3
echo "PASS"
