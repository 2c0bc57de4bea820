// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/playing_services.h"

#include "game/app/clock_seeded_random.h"
#include "game/app/sleeping_waiter.h"
#include "game/notices/qt_notice_windows.h"
#include "game/notices/wave_mix_component.h"
#include "game/widgets/accessibility_requests.h"

GameServices PlayingServices(std::unique_ptr<wavemix::WaveOutBackend> device,
                             const std::filesystem::path& mixerSettings) {
  auto waiter = std::make_unique<SleepingWaiter>();
  // While a message types, the mixer's notices and a screen reader's questions (and nothing else)
  // are delivered between frames.
  waiter->setMixerNoticeDelivery([] {
    QtNoticeWindows::deliverPosted();
    AnswerAccessibilityRequests();
  });
  return {CreateWaveMix1(std::move(device), mixerSettings), std::make_unique<ClockSeededRandom>(),
          std::move(waiter)};
}
