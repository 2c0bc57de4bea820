// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include "game/services.h"

// Between typing frames: the mixer's notices, so that the device stays fed through a long
// message, and a screen reader's questions, so that it does not wait for the whole message. Both
// arrive as posted events; every other event (clicks, keys, timers) stays queued and acts after
// the message, as the game expects.
class QtBetweenTypingFrames final : public BetweenTypingFrames {
 public:
  void runArrived() override;
};
