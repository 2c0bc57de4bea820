// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <utility>

#include "game/services.h"

// The typewriter's waits: the thread sleeps in short naps and handles no event, as the game
// expects; between naps, what the layers below handed it runs.
class SleepingWaiter : public Waiter {
 public:
  // betweenFrames: null, nothing runs during a wait.
  explicit SleepingWaiter(std::unique_ptr<BetweenTypingFrames> betweenFrames = nullptr)
      : betweenFrames_(std::move(betweenFrames)) {}
  void wait(int milliseconds) override;

 private:
  std::unique_ptr<BetweenTypingFrames> betweenFrames_;
};
