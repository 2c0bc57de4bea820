// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/playing_services.h"

#include "game/app/clock_seeded_random.h"
#include "game/app/mixer_sound_on_event_loop.h"
#include "game/message_speed_waiter.h"
#include "game/notices/qt_between_typing_frames.h"
#include "game/sleeping_waiter.h"

GameServices PlayingServices(std::unique_ptr<wavemix::WaveOutBackend> device,
                             const std::filesystem::path& mixerSettings, int messageSpeed) {
  // The sleeping waiter waits between typing frames; the message-speed waiter wraps it with the
  // player's message speed.
  auto waiter = std::make_unique<MessageSpeedWaiter>(
      std::make_unique<SleepingWaiter>(std::make_unique<QtBetweenTypingFrames>()), messageSpeed);
  // Taken before the move so callers can still set the speed; it stays valid while the returned
  // services own the waiter.
  MessageSpeedWaiter* speed = waiter.get();
  return {MixerSoundOnEventLoop(std::move(device), mixerSettings), std::make_unique<ClockSeededRandom>(),
          std::move(waiter), speed};
}
