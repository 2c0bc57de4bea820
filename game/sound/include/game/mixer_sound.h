// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/services.h"
#include "game/sound_failure.h"
#include "wavemix/notice_windows.h"
#include "wavemix/wave_out.h"
#include "wavemix/TWaveMix.h"

// The game's sound output: the mixer component WaveMix1 with the device layer and the notice
// windows it stands on, all owned here for as long as the mixer runs. The three cues raise the
// mixer's failures as an EWaveMixError that is also a SoundFailure.
//
// Every cue loads a fresh wave, so a long game would pile up waves; this releases a wave once it
// has been heard to its end and a newer one has been loaded. The newest wave (the game's
// cur_wave) is never released here, nor is any wave still queued or playing.
class MixerSound final : public SoundOutput, private NotifyControl {
 public:
  // Opens the mixer and configures it as the window's layout does: the output device taken, then
  // channel 0 opened. Without a usable device this is said once on standard error, and every cue
  // fails (quietly, in play_wav). Raises EWaveMixError when no mixer session opens.
  // settingsFile: the mixer's WAVEMIX.INI; empty reads the one beside the executable.
  MixerSound(std::unique_ptr<wavemix::WaveOutBackend> device, std::unique_ptr<wavemix::NoticeWindows> windows,
             std::filesystem::path settingsFile = {});
  ~MixerSound() override;  // releases every wave still held, then closes the mixer
  MixerSound(const MixerSound&) = delete;
  MixerSound& operator=(const MixerSound&) = delete;

  LoadedWave* LoadWave(const std::string& path) override;
  void Play(LoadedWave* wave) override;
  void UnloadWave(LoadedWave* wave) override;

  // The waves loaded and not yet released.
  size_t heldWaves() const { return plays_.size(); }
  TWaveMix& component() { return mixer_; }

 private:
  // The mixer's platform, chosen for as long as the component lives.
  class InstalledPlatform {
   public:
    InstalledPlatform(wavemix::WaveOutBackend& device, wavemix::NoticeWindows& windows,
                      const std::filesystem::path& settingsFile);
    ~InstalledPlatform();
    InstalledPlatform(const InstalledPlatform&) = delete;
    InstalledPlatform& operator=(const InstalledPlatform&) = delete;
  };

  wavemix::WindowHandle Handle() override { return window_; }
  void onEndOfPlay(LoadedWave* wave);
  void releaseIfDone(LoadedWave* wave);

  // Declared in the order of building; torn down in reverse.
  std::unique_ptr<wavemix::WaveOutBackend> device_;
  std::unique_ptr<wavemix::NoticeWindows> windows_;
  InstalledPlatform installed_;
  TWaveMix mixer_;
  wavemix::WindowHandle window_ = 0;  // receives the end-of-play notices we ask for
  std::map<LoadedWave*, int> plays_;   // every wave held, with its plays not yet heard to the end
  LoadedWave* newest_ = nullptr;
};
