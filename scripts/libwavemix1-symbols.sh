#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Writes debian/libwavemix1.symbols from libwavemix built for a 64-bit and a 32-bit architecture
# (e.g. build/release and build/i386, target wavemix_shared): one demangled (c++) entry for each
# symbol both export, and an arch-bits entry for each whose C++ signature differs between them
# (size_t, uintptr_t and uint64_t are unsigned long on the one, unsigned int or unsigned long long
# on the other). Every symbol gets VERSION; when the library's ABI grows, give the new symbols the
# version that brings them and keep the old ones' versions.
# Usage: scripts/libwavemix1-symbols.sh <64-bit libwavemix.so.1.*> <debian arch> <32-bit libwavemix.so.1.*> <debian arch> VERSION
set -euo pipefail

tree="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# demangled <library> <arch>: the demangled names of the symbols dpkg-gensymbols finds, one a line.
demangled() {
  mkdir -p "$work/$2/debian"
  printf 'Source: zeru\n\nPackage: libwavemix1\nArchitecture: any\n' >"$work/$2/debian/control"
  (cd "$work/$2" && dpkg-gensymbols -q -plibwavemix1 -v0 -a"$2" -e"$1" -O"$work/$2.symbols")
  grep '^ ' "$work/$2.symbols" | sed -E 's/^ ([^@]+)@Base .*/\1/' | c++filt | LC_ALL=C sort -u
}
demangled "$(realpath "$1")" "$2" >"$work/64"
demangled "$(realpath "$3")" "$4" >"$work/32"
version="$5"
{
  echo "libwavemix.so.1 libwavemix1 #MINVER#"
  echo "* Build-Depends-Package: libwavemix-dev"
  LC_ALL=C comm -12 "$work/64" "$work/32" | sed "s/.*/ (c++)\"&@Base\" $version/"
  LC_ALL=C comm -23 "$work/64" "$work/32" | sed "s/.*/ (arch-bits=64|c++)\"&@Base\" $version/"
  LC_ALL=C comm -13 "$work/64" "$work/32" | sed "s/.*/ (arch-bits=32|c++)\"&@Base\" $version/"
} >"$tree/debian/libwavemix1.symbols"
echo "debian/libwavemix1.symbols: $(grep -c '^ ' "$tree/debian/libwavemix1.symbols") entries"
