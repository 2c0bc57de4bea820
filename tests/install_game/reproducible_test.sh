#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The Debian packages build reproducibly: the committed tree, built twice by dpkg-buildpackage in
# folders of different names and depths, in different time zones, locales and umasks (and at
# different times), gives bit-identical .debs, the generated pictures, sounds and name lists
# included. With a folder of .debs already built from the same commit (package_test.sh leaves them
# in its artifacts), only the second, varied build is made and compared with them.
# Usage: reproducible_test.sh <artifact folder> [<folder of the first build's .debs>]
set -euo pipefail

tree="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$1"
artifacts="$(cd "$1" && pwd)"
rm -rf "${artifacts:?}"/*
work="$(mktemp -d /tmp/zeru-reproducible.XXXXXX)"
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../common/wait_until.sh"

# build <source folder> <time zone> <locale> <umask> <log>: the .debs land beside the source folder.
build() {
  mkdir -p "$1"
  git -C "$tree" archive HEAD | tar -x -C "$1"
  (
    cd "$1"
    umask "$4"
    export TZ="$2" LC_ALL="$3" LANG="$3" LANGUAGE=""
    dpkg-buildpackage -us -uc -b -j"$(nproc)"
  ) >"$5" 2>&1 || {
    tail -n 40 "$5" >&2
    fail "dpkg-buildpackage failed in $1 (see $5)"
  }
}

if [ -n "${2:-}" ]; then
  first="$(cd "$2" && pwd)"
  ls "$first"/*.deb >/dev/null || fail "no .deb in $first"
else
  echo "-- first build: UTC, C.UTF-8, umask 022 (log: $artifacts/first.log)"
  build "$work/first/zeru" UTC C.UTF-8 022 "$artifacts/first.log"
  first="$work/first"
fi
# The second build leaves the tests out too: they must not change what is built.
echo "-- second build: deeper folder, UTC+14, the C locale, umask 002, nocheck (log: $artifacts/second.log)"
DEB_BUILD_OPTIONS="nocheck ${DEB_BUILD_OPTIONS:-}" \
  build "$work/second/a/deeper/build-folder/zeru" Pacific/Kiritimati C 002 "$artifacts/second.log"
second="$work/second/a/deeper/build-folder"

# Where the packages differ, the files that differ are listed with their checksums.
list_contents() {
  local unpacked="$work/unpacked/$(basename "$(dirname "$1")")/$(basename "$1")"
  mkdir -p "$unpacked"
  dpkg-deb -R "$1" "$unpacked"
  (cd "$unpacked" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}
different=0
for deb in "$first"/*.deb; do
  name="$(basename "$deb")"
  [ -f "$second/$name" ] || fail "the second build made no $name"
  if cmp -s "$deb" "$second/$name"; then
    echo "$name: identical ($(sha256sum <"$deb" | cut -c1-16))"
  else
    different=1
    echo "$name: DIFFERENT" >&2
    diff <(list_contents "$deb") <(list_contents "$second/$name") >&2 || true
    cp "$deb" "$artifacts/first-$name"
    cp "$second/$name" "$artifacts/second-$name"
  fi
done
[ "$different" = 0 ] || fail "the two builds differ (both .debs are in $artifacts)"
echo "PASS"
