// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "wavemix/sdl_buffer_size.h"
#include "wavemix/sound_level.h"
#include "wavemix/wave_out.h"

// The SDL2 back-end of the wave-output layer. It uses SDL's audio subsystem only, started when
// the back-end is made and stopped when it goes. SDL's own signal handlers stay off, so that the
// program still ends on SIGINT and SIGTERM.
//
// Device 0 is the desktop's default output: SDL's default device, which the sound server routes
// and moves when the default changes or the output goes away. WAVE_MAPPER is the same device.
// Devices 1 and up are the outputs SDL lists, in SDL's order, opened by name. Device 0 always
// exists, even while no sound driver can be started.
//
// A device opens with exactly the requested 8-bit format and a buffer of SdlBufferFrames frames
// at 11025 Hz (proportionally more at higher rates), read from section [default] of the settings
// file (sdl_buffer_size.h); it plays silence (128) while it has no block or is paused. A device
// holds at most 32 written blocks; a write beyond that is refused with WAVE_ERR_NOMEM. It plays
// the blocks at the back-end's sound level, scaling a copy of the samples as it hands them to SDL;
// at full level the bytes go out as they were written.
//
// An open device survives the loss of its output (the sound server died or restarted, the output
// was unplugged): it goes on taking blocks and plays them into nothing at real-time pace, so that
// blocks come back done and the byte count goes on, and it tries to open its output again every
// half second, starting SDL's driver anew. Device 0 that finds no output when it opens behaves
// the same from the start. Standard error gets one line when the output is lost and one when it
// is back.
//
// SDL's audio thread (or, while the output is lost, the device's own keeper thread) copies samples
// and marks blocks done under the device's lock, and nothing more; the keeper thread posts one
// MM_WOM_DONE for the blocks that finished since it last did. The back-end must outlive the
// devices it opens.
namespace wavemix {

class SdlAudioDriver;

class SdlWaveOutBackend final : public WaveOutBackend {
 public:
  // settingsFile: the settings file to read SdlBufferFrames from; empty: WAVEMIX.INI beside the
  // running executable, where the mixer reads its own settings. level: how loud every device it
  // opens plays.
  explicit SdlWaveOutBackend(std::string settingsFile = {}, SoundLevel level = {});
  // Every device opened, and every one to come, plays at `level` from the next samples on.
  void setLevel(SoundLevel level) { level_->set(level); }
  ~SdlWaveOutBackend() override;
  SdlWaveOutBackend(const SdlWaveOutBackend&) = delete;
  SdlWaveOutBackend& operator=(const SdlWaveOutBackend&) = delete;

  unsigned deviceCount() override;
  WaveResult deviceCaps(int deviceId, WaveOutCaps& caps) override;
  WaveResult queryFormat(int deviceId, const PcmWaveFormat& format) override;
  WaveResult open(std::unique_ptr<WaveOut>& out, int deviceId, const PcmWaveFormat& format,
                  NoticeWindows& windows, WindowHandle callbackWindow) override;

 private:
  std::unique_ptr<SdlAudioDriver> driver_;
  std::string settingsFile_;
  std::shared_ptr<SharedSoundLevel> level_;
};

}  // namespace wavemix
