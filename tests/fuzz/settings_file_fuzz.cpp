// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Fuzzes the settings-file reader with the input as WAVEMIX.INI. Every key the mixer reads is
// looked up; nothing may crash. The first matching section and key count, so whatever follows a
// section that already holds the key cannot change its value: the input is also read behind such
// a section, and the key must still read as written there.

#include <cstdlib>
#include <string>

#include "scratch_file.h"
#include "wavemix/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFile file("settings_file_fuzz");
  const std::string input(reinterpret_cast<const char*>(data), size);

  file.write(input);
  static const char* const kKeys[][2] = {
      {"general", "WaveOutDevice"}, {"default", "Remix"},        {"default", "GoodWavePos"},
      {"default", "WaveBlocks"},    {"default", "WaveBlockLen"}, {"default", "SamplesPerSec"},
      {"not compatible", "Dummy"},  {"Dummy", "WaveBlocks"},
  };
  for (const auto& [section, key] : kKeys) wavemix::ReadProfileInt(file.path(), section, key, 7);

  file.write("[Fuzz]\nKey=-1234\n" + input);
  if (wavemix::ReadProfileInt(file.path(), "fuzz", "key", 0) != -1234) std::abort();
  return 0;
}
