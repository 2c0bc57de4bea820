// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <atomic>
#include <cstdint>

#include "clock.h"
#include "export.h"

namespace wavemix {

// Tells that an open output is lost although its driver says it plays: it asked for sound
// steadily and then stopped asking. Some drivers (SDL's PipeWire one) go on reporting a device as
// playing after its server is gone. A new stream, though, may fill the server's buffer at once and
// then wait a good while for its server to start, so the watch starts only once the output has
// been asking for kSteadyAskingMs. The output's thread calls asked(); one other thread calls
// opened() and stoppedAsking().
class WAVEMIX_API OutputLossWatch {
 public:
  // SDL asks at least every 372 ms at the largest buffer.
  static constexpr uint32_t kUnaskedLimitMs = 1000;
  static constexpr uint32_t kSteadyAskingMs = 500;

  explicit OutputLossWatch(Clock& clock) : clock_(clock) {}

  // An output was opened: it has not asked yet.
  void opened() { asking_ = false; }
  // The output asked for sound.
  void asked();
  // The output asked steadily and has not asked for kUnaskedLimitMs since.
  bool stoppedAsking() const;

 private:
  Clock& clock_;
  std::atomic<bool> asking_{false};  // set once firstAsked_ holds the first ask since opened()
  std::atomic<uint32_t> firstAsked_{0};
  std::atomic<uint32_t> lastAsked_{0};
};

}  // namespace wavemix
