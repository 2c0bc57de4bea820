// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/mixer_sound_on_event_loop.h"

#include "game/mixer_sound.h"
#include "game/notices/qt_notice_windows.h"

std::unique_ptr<SoundOutput> MixerSoundOnEventLoop(std::unique_ptr<wavemix::WaveOutBackend> device,
                                                   const std::filesystem::path& settingsFile) {
  try {
    return std::make_unique<MixerSound>(std::move(device), std::make_unique<QtNoticeWindows>(), settingsFile);
  } catch (const EWaveMixError& error) {
    // No sound device, or a mixer session is already open.
    ReportSoundFailure(error.what());
    return nullptr;
  }
}
