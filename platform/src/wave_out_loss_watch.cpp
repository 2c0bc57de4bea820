// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_loss_watch.h"

namespace wavemix {

void OutputLossWatch::asked() {
  const uint32_t now = clock_.milliseconds();
  lastAsked_ = now;
  if (!asking_) {
    firstAsked_ = now;
    asking_ = true;
  }
}

bool OutputLossWatch::stoppedAsking() const {
  if (!asking_) return false;
  const uint32_t first = firstAsked_;
  const uint32_t last = lastAsked_;
  // The clock is read last, so that an ask in between is never later than now.
  return last - first >= kSteadyAskingMs && clock_.milliseconds() - last >= kUnaskedLimitMs;
}

}  // namespace wavemix
