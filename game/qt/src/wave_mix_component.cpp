// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/wave_mix_component.h"

#include "game/mixer_sound.h"
#include "game/qt/qt_notice_windows.h"
#include "wavemix/wave_out_sdl.h"

std::unique_ptr<SoundOutput> CreateWaveMix1() {
  try {
    return std::make_unique<MixerSound>(std::make_unique<wavemix::SdlWaveOutBackend>(),
                                        std::make_unique<QtNoticeWindows>());
  } catch (const EWaveMixError& error) {
    // No sound device, or a mixer session is already open.
    ReportSoundFailure(error.what());
    return nullptr;
  }
}
