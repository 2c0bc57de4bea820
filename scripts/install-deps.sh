#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Installs, with apt-get, whatever of the given packages is missing (name:architecture for another
# architecture's, which is added to dpkg's). Needs root on Debian 12.
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "error: these packages are missing and installing them needs root: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# A package named with its architecture (libgtest-dev:s390x) needs that architecture added first.
for package in "${missing[@]}"; do
  architecture="${package#*:}"
  if [ "$architecture" != "$package" ] && [ "$architecture" != "$(dpkg --print-architecture)" ] &&
    ! dpkg --print-foreign-architectures | grep -qx "$architecture"; then
    dpkg --add-architecture "$architecture"
  fi
done
apt-get update -qq
# Another architecture's package that the host has too is pinned to the host's version: the two
# must match, and the newest of the foreign one could otherwise ask for an upgrade of the host's C library.
install=()
for package in "${missing[@]}"; do
  native="${package%%:*}"
  if [ "$native" != "$package" ] && version="$(dpkg-query -W -f='${Version}' "$native:$(dpkg --print-architecture)" 2>/dev/null)" && [ -n "$version" ]; then
    install+=("$package=$version")
  else
    install+=("$package")
  fi
done
apt-get install -y -qq --no-install-recommends "${install[@]}"
