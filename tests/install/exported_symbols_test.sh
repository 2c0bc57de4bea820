#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The shared library exports exactly what debian/libwavemix1.symbols lists for its architecture,
# under the SONAME the file names: dpkg-gensymbols at its strictest level (-c4) fails on a symbol
# gone, a symbol added or a library renamed, as the package build does.
# Usage: exported_symbols_test.sh <libwavemix.so.1.*> <symbols file> <Debian architecture> <work folder>
set -euo pipefail

library="$(realpath "$1")"
symbols="$(realpath "$2")"
arch="$3"
work="$4"
rm -rf "$work"
mkdir -p "$work/debian"
printf 'Source: zeru\n\nPackage: libwavemix1\nArchitecture: any\n' >"$work/debian/control"
version="$(sed -n '1s/^[^(]*(\([^)]*\)).*/\1/p' "$(dirname "$symbols")/changelog")"
cd "$work"
if ! dpkg-gensymbols -plibwavemix1 -v"$version" -a"$arch" -e"$library" -I"$symbols" -c4 -O"$work/libwavemix1.symbols"; then
  echo "FAIL: libwavemix ($(objdump -p "$library" | awk '/SONAME/ { print $2 }')) does not export what $symbols lists;" \
    "change the SONAME, or the symbols file (scripts/libwavemix1-symbols.sh)" >&2
  exit 1
fi
echo "PASS: $(grep -c '^ ' "$symbols") entries of $(basename "$symbols") match the library's exports on $arch"
