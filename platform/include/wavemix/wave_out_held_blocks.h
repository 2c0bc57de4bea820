// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "export.h"
#include "wave_out.h"

namespace wavemix {

// The blocks written to an open device and not yet played to their end, in write order, with the
// device's byte count: what every back-end plays from. It allocates nothing and locks nothing, so
// that an audio callback may play from it under its device's lock.
class WAVEMIX_API HeldBlocks {
 public:
  // The mixer keeps at most six blocks at a device; the rest is room to spare.
  static constexpr std::size_t kCapacity = 32;

  // Why a block cannot be written now: WAVE_ERR_UNPREPARED, WAVE_ERR_STILLPLAYING (it is held
  // already) or WAVE_ERR_NOMEM (kCapacity are held); WAVE_OK when it can.
  WaveResult refusal(const WaveHeader& header) const;
  // Takes a block that refusal() lets through and clears its WHDR_DONE. Where its samples are and
  // how many is read now: the owner may change the samples until they are played, nothing else.
  void hold(WaveHeader& header);
  bool holds(const WaveHeader& header) const;

  // Plays up to `length` bytes in write order, nothing while paused: hands each run of bytes to
  // take(const uint8_t* data, std::size_t n) and each block played to its end, now WHDR_DONE and
  // let go of, to finished(WaveHeader&). Returns the bytes played.
  template <typename Take, typename Finished>
  std::size_t play(std::size_t length, Take take, Finished finished);

  // Every held block is done and let go of, and the byte count starts again at 0. Returns the
  // last of them, or null when none was held.
  WaveHeader* finishAll();

  void pause() { paused_ = true; }
  void restart() { paused_ = false; }
  bool paused() const { return paused_; }

  // Bytes played since the first block or the last finishAll(), wrapping at 2^32.
  uint32_t position() const { return position_; }
  std::size_t count() const { return count_; }
  // Bytes left to play of the front block; 0 when none is held.
  std::size_t frontBytes() const { return count_ == 0 ? 0 : ring_[first_].length - frontOffset_; }
  // Bytes left to play of all held blocks.
  std::size_t bytesLeft() const;

 private:
  struct Held {
    WaveHeader* header = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
  };

  WaveHeader& finishFront();

  std::array<Held, kCapacity> ring_{};  // from first_, count_ of them
  std::size_t first_ = 0;
  std::size_t count_ = 0;
  std::size_t frontOffset_ = 0;  // bytes of the front block already played
  bool paused_ = false;
  uint32_t position_ = 0;
};

template <typename Take, typename Finished>
std::size_t HeldBlocks::play(std::size_t length, Take take, Finished finished) {
  std::size_t played = 0;
  while (!paused_ && count_ > 0) {
    const Held& front = ring_[first_];
    const std::size_t n = std::min(length - played, front.length - frontOffset_);
    if (n > 0) {
      take(front.data + frontOffset_, n);
      frontOffset_ += n;
      played += n;
      position_ += static_cast<uint32_t>(n);
    }
    if (frontOffset_ < front.length) break;
    finished(finishFront());
  }
  return played;
}

}  // namespace wavemix
