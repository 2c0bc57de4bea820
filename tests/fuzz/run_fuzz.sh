#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The zeru authors
# SPDX-License-Identifier: MIT
# Fuzzes each parser of user files for the given number of seconds (default 10) in a clang build of
# its own (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer): the wave loader, the record
# and name-list reader with its writer, WAVEMIX.INI, the code page 932 helpers and the record
# name's filter. Exits non-zero when a fuzzer finds a crash, a leak or a wrong result; the input is
# kept in the artifacts folder.
#   tests/fuzz/run_fuzz.sh [SECONDS [TARGET...]]   e.g. tests/fuzz/run_fuzz.sh 600 record_file_fuzz
# ZERU_FUZZ_BUILD_DIR chooses the build folder (default build/fuzz); new inputs found are kept in
# its corpus/<target>/ folder and reused by later runs.
set -euo pipefail

seconds="${1:-10}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(wave_loader_fuzz record_file_fuzz settings_file_fuzz cp932_fuzz name_filter_fuzz)
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${ZERU_FUZZ_BUILD_DIR:-$root/build/fuzz}"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DZERU_SANITIZE=ON -DZERU_BUILD_GAME=ON -DZERU_BUILD_TESTS=ON -DZERU_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}" write_wave_seeds -j2 >/dev/null

artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
for target in "${targets[@]}"; do
  name="${target%_fuzz}"
  seeds="$build/fuzz-seeds/$name"
  corpus="$build/fuzz-corpus/$name"
  rm -rf "$seeds"
  mkdir -p "$seeds" "$corpus"
  options=(-max_len=4096)
  if [ "$target" = wave_loader_fuzz ]; then
    "$build/bin/write_wave_seeds" "$seeds"
    # Inputs of at most 4096 bytes convert to at most about 361 MB (mono 8-bit at 1 Hz upsampled
    # to stereo 44100 Hz); an allocation of 512 MB or more can only come from trusting a claimed size.
    options+=(-malloc_limit_mb=512)
  else
    cp "$root/tests/fuzz/seeds/$name/"* "$seeds/"
  fi
  echo "== fuzzing $target for $seconds s"
  log="$build/fuzz-$name.log"
  status=0
  "$build/bin/$target" -max_total_time="$seconds" "${options[@]}" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$name-" "$corpus" "$seeds" >"$log" 2>&1 || status=$?
  grep -E '^stat::number_of_executed_units' "$log" || true
  if [ "$status" -ne 0 ]; then
    grep -vE '^(INFO|#[0-9]+)' "$log" | head -n 60 >&2
    echo "$target failed (exit $status); the input is in $artifacts/, the whole output in $log" >&2
    exit "$status"
  fi
done
