// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_held_blocks.h"

namespace wavemix {

// Checks run in a fixed order and the first failure is returned, so a header that is both
// unprepared and already held reports WAVE_ERR_UNPREPARED, and a full ring is reported only for a
// new, prepared header.
WaveResult HeldBlocks::refusal(const WaveHeader& header) const {
  if ((header.dwFlags & WHDR_PREPARED) == 0) return WAVE_ERR_UNPREPARED;
  if (holds(header)) return WAVE_ERR_STILLPLAYING;
  if (count_ == kCapacity) return WAVE_ERR_NOMEM;
  return WAVE_OK;
}

void HeldBlocks::hold(WaveHeader& header) {
  // Clearing WHDR_DONE marks the header as queued again; finishFront sets it back when the block
  // is played out.
  header.dwFlags &= ~WHDR_DONE;
  // The tail slot is (first_ + count_) % kCapacity; with kCapacity 4, first_ 3 and count_ 2 it is
  // slot 1. It is free only while count_ is below kCapacity, which refusal checks.
  ring_[(first_ + count_) % kCapacity] = {&header, header.lpData, header.dwBufferLength};
  ++count_;
}

bool HeldBlocks::holds(const WaveHeader& header) const {
  for (std::size_t i = 0; i < count_; ++i) {
    if (ring_[(first_ + i) % kCapacity].header == &header) return true;
  }
  return false;
}

// Returns the last header finished, or nullptr when nothing was held, and restarts the play
// position at zero.
WaveHeader* HeldBlocks::finishAll() {
  WaveHeader* last = nullptr;
  while (count_ > 0) last = &finishFront();
  position_ = 0;
  return last;
}

std::size_t HeldBlocks::bytesLeft() const {
  // The front block counts only frontBytes(), and every block behind it counts its full length.
  std::size_t bytes = count_ == 0 ? 0 : frontBytes();
  for (std::size_t i = 1; i < count_; ++i) bytes += ring_[(first_ + i) % kCapacity].length;
  return bytes;
}

// Needs count_ above zero. Clearing frontOffset_ makes the next block start from its first byte,
// and WHDR_DONE is set only after the slot is released.
WaveHeader& HeldBlocks::finishFront() {
  WaveHeader& header = *ring_[first_].header;
  ring_[first_] = {};
  first_ = (first_ + 1) % kCapacity;
  --count_;
  frontOffset_ = 0;
  header.dwFlags |= WHDR_DONE;
  return header;
}

}  // namespace wavemix
