// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/sound_level.h"

#include <algorithm>

namespace wavemix {

void ApplySoundLevel(SoundLevel level, uint16_t bitsPerSample, uint8_t* samples, std::size_t bytes) {
  if (level.isFull()) return;
  const int percent = level.muted ? 0 : std::max(level.percent, 0);
  // Division truncates toward zero, so that quiet samples settle on silence from both sides.
  if (bitsPerSample == 8) {
    for (std::size_t i = 0; i < bytes; ++i)
      samples[i] = static_cast<uint8_t>(128 + (samples[i] - 128) * percent / 100);
  } else if (bitsPerSample == 16) {
    for (std::size_t i = 0; i + 1 < bytes; i += 2) {
      const auto sample = static_cast<int16_t>(samples[i] | (samples[i + 1] << 8));
      const auto scaled = static_cast<uint16_t>(static_cast<int16_t>(sample * percent / 100));
      samples[i] = static_cast<uint8_t>(scaled & 0xff);
      samples[i + 1] = static_cast<uint8_t>(scaled >> 8);
    }
  }
}

}  // namespace wavemix
