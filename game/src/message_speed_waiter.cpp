// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/message_speed_waiter.h"

#include <stdexcept>
#include <utility>

MessageSpeedWaiter::MessageSpeedWaiter(std::unique_ptr<Waiter> waiter, int percent)
    : waiter_(std::move(waiter)) {
  // Validates through setPercent, so percent_ is never 0 or below.
  setPercent(percent);
}

void MessageSpeedWaiter::setPercent(int percent) {
  if (percent <= 0) throw std::invalid_argument("a message speed must be above 0 percent");
  percent_ = percent;
}

void MessageSpeedWaiter::wait(int milliseconds) {
  // Rounds to the nearest millisecond: 20 ms at 150 percent gives (2000 + 75) / 150 = 13, and at
  // 50 percent gives (2000 + 25) / 50 = 40.
  const long long scaled = (static_cast<long long>(milliseconds) * 100 + percent_ / 2) / percent_;
  waiter_->wait(static_cast<int>(scaled));
}
