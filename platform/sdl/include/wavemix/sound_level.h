// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace wavemix {

// How loud a device plays what it is given: a share of the samples' amplitude around the format's
// silence, or silence itself when muted.
struct SoundLevel {
  int percent = 100;  // 0 to 100; beyond that range, the nearer end
  bool muted = false;

  // Full level: the samples go out exactly as written, and are not even looked at.
  bool isFull() const { return !muted && percent >= 100; }
};

// Scales `bytes` bytes of samples in place to `level`. bitsPerSample: 8 (unsigned, silence 128)
// or 16 (signed little-endian, silence 0; a trailing odd byte is left as it is). Any other size is
// left as it is.
void ApplySoundLevel(SoundLevel level, uint16_t bitsPerSample, uint8_t* samples, std::size_t bytes);

// A level that the game's thread may change while a device's thread plays at it.
class SharedSoundLevel {
 public:
  explicit SharedSoundLevel(SoundLevel level = {}) { set(level); }
  void set(SoundLevel level) {
    played_.store(level.muted ? 0 : std::clamp(level.percent, 0, 100), std::memory_order_relaxed);
  }
  SoundLevel get() const { return {played_.load(std::memory_order_relaxed), false}; }

 private:
  std::atomic<int> played_{100};
};

}  // namespace wavemix
