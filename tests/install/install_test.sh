#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# The mixer as a library: installs the component "wavemix" of a built tree into a temporary
# prefix, builds mixer/examples/play_wave.cpp outside the tree against it, once through the CMake
# package and once through pkg-config, then the README's program with its CMakeLists.txt, copied
# out of the README into an empty folder, and plays a generated wave with each on SDL's disk
# driver, which records the bytes the device is given. Each recording must hold the wave's samples.
# Usage: install_test.sh <build tree> <work folder> <C++ compiler> <sanitizer flags of the tree, or "">
set -euo pipefail

build="$1"
work="$2"
cxx="$3"
sanitizer_flags="$4"
here="$(cd "$(dirname "$0")" && pwd)"
example="$here/../../mixer/examples/play_wave.cpp"
readme="$here/../../README.md"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" --component wavemix >/dev/null

# Only the library: no game, tools or tests. Its folder may be lib/, lib64/ or a multiarch one.
unexpected="$(cd "$prefix" && find . -type f | grep -Ev '^\./(include/wavemix/[A-Za-z_]+\.h|lib[^/]*(/[a-z0-9_-]+)?/(libwavemix\.so\.1\.[0-9.]+|libwavemix_sdl\.a|cmake/wavemix/[A-Za-z-]+\.cmake|pkgconfig/wavemix(-sdl)?\.pc))$' || true)"
if [[ -n "$unexpected" ]]; then
  echo "installed files that are not the library's:" >&2
  echo "$unexpected" >&2
  exit 1
fi
libdir="$(dirname "$(find "$prefix" -name 'libwavemix.so.1.*')")"
if [[ "$(readlink "$libdir/libwavemix.so")" != libwavemix.so.1 ]]; then
  echo "$libdir/libwavemix.so does not lead to the SONAME libwavemix.so.1" >&2
  exit 1
fi
# The .pc files name the prefix itself: nothing relative to their own folder.
if grep -n 'pcfiledir\|\.\./' "$libdir"/pkgconfig/*.pc; then
  echo "the .pc files do not name the install prefix $prefix" >&2
  exit 1
fi

# A tree built with the sanitizers hands their runtime to every program that links it.
sanitize=()
if [[ -n "$sanitizer_flags" ]]; then read -r -a sanitize <<<"$sanitizer_flags"; fi

# 8-bit mono 11025 Hz: the session's default output format, so the mixer passes the samples
# through unchanged. 2000 samples of a pattern that cannot come from silence or a rounding.
samples=2000
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255)); }
{
  printf 'RIFF%bWAVEfmt %b' "$(le32 $((36 + samples)))" "$(le32 16)"
  printf '%b' '\x01\x00\x01\x00' "$(le32 11025)" "$(le32 11025)" '\x01\x00\x08\x00'
  printf 'data%b' "$(le32 $samples)"
  data=""
  for ((i = 0; i < samples; i++)); do printf -v byte '\\x%02x' $((i * 37 % 253 + 2)); data+="$byte"; done
  printf '%b' "$data"
} >"$work/pattern.wav"
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
wave_hex="$(hex "$work/pattern.wav")"
# After the 44-byte header; a wave's last byte is never heard.
wave_hex="${wave_hex:88:2 * (samples - 1)}"

# The play position comes from the device's byte count, so that the player ends only once the
# disk driver, which runs behind the clock, has taken every sample.
play_and_check() {
  local player="$1" recording="$work/$2.raw"
  # Each program runs on the installed shared library, not on a copy of the mixer of its own.
  if ! readelf -d "$player" | grep -q 'NEEDED.*\[libwavemix\.so\.1\]' || nm -C "$player" | grep -q ' T WaveMixInit()'; then
    echo "$2: the player does not run on the shared library libwavemix.so.1" >&2
    exit 1
  fi
  printf '[default]\nGoodWavePos=1\n' >"$(dirname "$player")/WAVEMIX.INI"
  LD_LIBRARY_PATH="$libdir" SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$recording" timeout 60 "$player" "$work/pattern.wav"
  if [[ "$(hex "$recording")" != *"$wave_hex"* ]]; then
    echo "$2: the recording ($(stat -c %s "$recording") bytes) does not hold the wave's samples" >&2
    exit 1
  fi
}

cmake -S "$here/consumer" -B "$work/cmake-build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DPLAY_WAVE_SOURCE="$example" \
  -DCMAKE_CXX_FLAGS="${sanitize[*]}" -DCMAKE_EXE_LINKER_FLAGS="${sanitize[*]}" >/dev/null
cmake --build "$work/cmake-build" >/dev/null
play_and_check "$work/cmake-build/play_wave" cmake

export PKG_CONFIG_PATH="$(dirname "$(find "$prefix" -name wavemix.pc)")"
# shellcheck disable=SC2046
"$cxx" -std=c++17 "${sanitize[@]}" "$example" -o "$work/play_wave_pkg_config" $(pkg-config --cflags --libs wavemix-sdl)
# The folder as installed, never one relative to the .pc file, which pkg-config could not tell
# from the system's own folders.
if [[ "$(pkg-config --libs wavemix)" != "-L$libdir -lwavemix"* ]]; then
  echo "pkg-config --libs wavemix gives '$(pkg-config --libs wavemix)', not -L$libdir -lwavemix" >&2
  exit 1
fi
play_and_check "$work/play_wave_pkg_config" pkg-config

# The fenced block that follows the README's line "<!-- tests/install builds this block as NAME -->".
readme_block() {
  awk -v marker="<!-- tests/install builds this block as $1 -->" '
    $0 == marker { found = 1; next }
    found && /^```/ { if (inside) exit; inside = 1; next }
    inside' "$readme"
}
mkdir "$work/readme"
for file in play.cpp CMakeLists.txt; do
  readme_block "$file" >"$work/readme/$file"
  if [[ ! -s "$work/readme/$file" ]]; then
    echo "README.md has no block marked as $file" >&2
    exit 1
  fi
done
cmake -S "$work/readme" -B "$work/readme-build" -G Ninja -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_CXX_FLAGS="${sanitize[*]}" -DCMAKE_EXE_LINKER_FLAGS="${sanitize[*]}" >/dev/null
cmake --build "$work/readme-build" >/dev/null
play_and_check "$work/readme-build/play" readme

echo "install test passed: $(pkg-config --modversion wavemix) built and played with CMake and pkg-config, and the README's program"
