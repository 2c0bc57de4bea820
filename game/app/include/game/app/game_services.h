// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "game/message_speed_waiter.h"
#include "game/services.h"

// What the rules run on besides the window, chosen where the program is put together and handed
// to the game session, which keeps them for as long as the game runs.
struct GameServices {
  std::unique_ptr<SoundOutput> sound;  // null: the game runs without sound
  std::unique_ptr<RandomSource> random;
  std::unique_ptr<Waiter> waiter;
  // The waiter's message speed, to change while playing; null when it has none.
  MessageSpeedWaiter* messageSpeed = nullptr;
};
