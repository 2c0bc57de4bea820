// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/wave_mix_component.h"

#include "game/mixer_sound.h"
#include "game/qt/qt_notice_windows.h"
#include "wavemix/wave_out_sdl.h"

namespace {

// One program, one mixer: the window makes it without being told where its settings are.
std::filesystem::path& ChosenSettingsFile() {
  static std::filesystem::path file;
  return file;
}

}  // namespace

void ChooseMixerSettingsFile(std::filesystem::path file) { ChosenSettingsFile() = std::move(file); }

std::unique_ptr<SoundOutput> CreateWaveMix1() {
  try {
    // The device reads its buffer size from the same file as the mixer.
    const std::filesystem::path& settings = ChosenSettingsFile();
    return std::make_unique<MixerSound>(std::make_unique<wavemix::SdlWaveOutBackend>(settings.string()),
                                        std::make_unique<QtNoticeWindows>(), settings);
  } catch (const EWaveMixError& error) {
    // No sound device, or a mixer session is already open.
    ReportSoundFailure(error.what());
    return nullptr;
  }
}
