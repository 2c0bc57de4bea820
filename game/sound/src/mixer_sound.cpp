// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/mixer_sound.h"

namespace {

// The mixer's failure as both the mixer's callers and the rules know it.
class MixerSoundFailure final : public EWaveMixError, public SoundFailure {
 public:
  explicit MixerSoundFailure(const EWaveMixError& error) : EWaveMixError(error) {}
  const char* what() const noexcept override { return EWaveMixError::what(); }
};

template <typename Operation>
decltype(auto) RaisingSoundFailure(Operation operation) {
  try {
    return operation();
  } catch (const EWaveMixError& error) {
    throw MixerSoundFailure(error);
  }
}

}  // namespace

MixerSound::InstalledPlatform::InstalledPlatform(wavemix::WaveOutBackend& device,
                                                 wavemix::NoticeWindows& windows,
                                                 const std::filesystem::path& settingsFile) {
  MixerPlatform mixerPlatform;
  mixerPlatform.waveOut = &device;
  mixerPlatform.windows = &windows;
  mixerPlatform.settingsFile = settingsFile.string();
  WaveMixSetPlatform(mixerPlatform);
}

MixerSound::InstalledPlatform::~InstalledPlatform() { WaveMixSetPlatform(MixerPlatform{}); }

MixerSound::MixerSound(std::unique_ptr<wavemix::WaveOutBackend> device,
                       std::unique_ptr<wavemix::NoticeWindows> windows, std::filesystem::path settingsFile)
    : device_(std::move(device)),
      windows_(std::move(windows)),
      installed_(*device_, *windows_, settingsFile) {
  try {
    mixer_.SetActivated(true);
  } catch (const EWaveMixError& error) {
    ReportSoundFailure(error.what());
  }
  mixer_.SetChannels(1);
  // Without a window the cues still play; the waves are then kept until shutdown.
  window_ = windows_->create([this](uint32_t message, uintptr_t, uintptr_t lParam) {
    if (message == wavemix::MM_WOM_DONE) onEndOfPlay(reinterpret_cast<LoadedWave*>(lParam));
  });
}

MixerSound::~MixerSound() {
  if (window_) windows_->destroy(window_);
  for (auto& [wave, plays] : plays_) {
    try {
      mixer_.UnloadWave(wave);
    } catch (const EWaveMixError&) {
    }
  }
}

LoadedWave* MixerSound::LoadWave(const std::string& path) {
  LoadedWave* wave = RaisingSoundFailure([&] { return mixer_.LoadWave(path.c_str()); });
  LoadedWave* previous = newest_;
  plays_[wave] = 0;
  newest_ = wave;
  if (previous) releaseIfDone(previous);
  return wave;
}

void MixerSound::Play(LoadedWave* wave) {
  // The game asks for no end-of-play notice; we ask for one ourselves, to know when a wave may go.
  RaisingSoundFailure([&] { mixer_.Play(0, wave, window_ ? this : nullptr, 0, 0); });
  auto it = plays_.find(wave);
  if (it != plays_.end()) ++it->second;
}

void MixerSound::UnloadWave(LoadedWave* wave) {
  RaisingSoundFailure([&] { mixer_.UnloadWave(wave); });
  plays_.erase(wave);
  if (wave == newest_) newest_ = nullptr;
}

void MixerSound::onEndOfPlay(LoadedWave* wave) {
  // Only the address is compared: a notice for a wave we no longer hold is ignored.
  auto it = plays_.find(wave);
  if (it == plays_.end()) return;
  if (it->second > 0) --it->second;
  releaseIfDone(wave);
}

void MixerSound::releaseIfDone(LoadedWave* wave) {
  auto it = plays_.find(wave);
  if (it == plays_.end() || it->second > 0 || wave == newest_) return;
  plays_.erase(it);
  try {
    mixer_.UnloadWave(wave);
  } catch (const EWaveMixError&) {
  }
}
