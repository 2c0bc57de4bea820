#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Runs test programs with their temporary folder on a file system whose every inode number lies
# above 2^32 (inode64fs.c, mounted with FUSE): a 32-bit build that reads or writes files through
# the 32-bit stat(), open() and readdir() fails there with EOVERFLOW. Needs root, /dev/fuse and the
# fuse3 development files (the host's C compiler builds the file system); skipped (77) if not root.
# Usage: run_on_inode64.sh <work folder> <test program>...
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
work="$1"
shift
if [ "$(id -u)" != 0 ]; then
  echo "SKIP: mounting the file system needs root"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work/backing" "$work/mount"
# Tests that drop to another user write in folders of their own that they open up themselves.
chmod 1777 "$work/backing"
# shellcheck disable=SC2046
cc -O2 -o "$work/inode64fs" "$here/inode64fs.c" $(pkg-config --cflags --libs fuse3)

"$work/inode64fs" "$work/backing" "$work/mount" 2>"$work/inode64fs.log" &
filesystem=$!
unmount() {
  umount "$work/mount" 2>/dev/null || true
  wait "$filesystem" 2>/dev/null || true
}
trap unmount EXIT
for _ in $(seq 100); do
  mountpoint -q "$work/mount" && break
  kill -0 "$filesystem" 2>/dev/null || { cat "$work/inode64fs.log" >&2; exit 1; }
  sleep 0.1
done

# The premise: a file made there has an inode number that 32 bits cannot hold.
touch "$work/mount/probe"
inode="$(stat -c %i "$work/mount/probe")"
rm "$work/mount/probe"
if [ "${#inode}" -lt 10 ] || [ "$inode" -le 4294967295 ]; then
  echo "FAIL: a file on the mounted file system has the inode number $inode, not one above 2^32" >&2
  exit 1
fi

failed=()
for program in "$@"; do
  echo "== $(basename "$program") with TMPDIR on the file system (inode numbers like $inode)"
  TMPDIR="$work/mount" "$program" --gtest_brief=1 || failed+=("$(basename "$program")")
done
if [ "${#failed[@]}" -gt 0 ]; then
  echo "FAIL on 64-bit inode numbers: ${failed[*]}" >&2
  exit 1
fi
echo "PASS: $# test programs on 64-bit inode numbers"
