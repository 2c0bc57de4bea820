// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "game/services.h"

// The typewriter's waits at the player's message speed, as a percentage of the original: at 200
// each wait is half as long, at 50 twice as long, rounded to the nearest millisecond.
class MessageSpeedWaiter : public Waiter {
 public:
  // percent: above 0.
  MessageSpeedWaiter(std::unique_ptr<Waiter> waiter, int percent);
  void wait(int milliseconds) override;
  // From the next wait on, as the player changes it while playing; percent above 0.
  void setPercent(int percent);

 private:
  std::unique_ptr<Waiter> waiter_;
  int percent_;
};
