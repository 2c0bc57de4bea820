// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <string>

#include "sdl_audio_driver.h"
#include "sdl_wave_out.h"
#include "wavemix/sdl_buffer_size.h"

namespace wavemix {
namespace {

constexpr uint16_t kReportedChannels = 2;
constexpr size_t kNameBytes = sizeof(WaveOutCaps::szPname) - 1;
constexpr char kDefaultDeviceName[] = "Default output";

// Accepts only 8-bit PCM, mono or stereo, at whole multiples of 11025 Hz, so the SDL buffer size
// (framesAt11025 times rate/11025) comes out exact: 128 frames give 256 at 22050 Hz and 512 at
// 44100 Hz.
bool IsPlayableFormat(const PcmWaveFormat& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 &&
         (format.nChannels == 1 || format.nChannels == 2) &&
         (format.nSamplesPerSec == 11025 || format.nSamplesPerSec == 22050 || format.nSamplesPerSec == 44100);
}

// Device 0 (or WAVE_MAPPER): SDL's default device; device n from 1: the n-th output SDL lists.
// Under the driver's lock.
SdlOutputChoice ChooseDevice(const SdlAudioDriver& driver, int deviceId) {
  SdlOutputChoice choice;
  if (deviceId == WAVE_MAPPER || deviceId == 0) {
    choice.exists = true;
    choice.isDefault = true;
    choice.name = kDefaultDeviceName;
    return choice;
  }
  // listedOutputs() is -1 while no driver runs, so every id from 1 up is refused then; with two
  // listed outputs, ids 1 and 2 map to SDL's indices 0 and 1, and id 3 is refused.
  if (deviceId < 0 || deviceId > driver.listedOutputs()) return choice;
  const char* name = SDL_GetAudioDeviceName(deviceId - 1, 0);
  if (!name) return choice;
  choice.exists = true;
  choice.name = name;
  return choice;
}

}  // namespace

SdlWaveOutBackend::SdlWaveOutBackend(std::string settingsFile, SoundLevel level)
    : driver_(std::make_unique<SdlAudioDriver>()),
      settingsFile_(std::move(settingsFile)),
      level_(std::make_shared<SharedSoundLevel>(level)) {}

SdlWaveOutBackend::~SdlWaveOutBackend() = default;

unsigned SdlWaveOutBackend::deviceCount() {
  std::lock_guard sdl(driver_->lock());
  // Turns the -1 of a stopped driver into 0, so the count is at least 1 and device 0 is always
  // counted.
  return 1u + static_cast<unsigned>(std::max(driver_->listedOutputs(), 0));
}

WaveResult SdlWaveOutBackend::deviceCaps(int deviceId, WaveOutCaps& caps) {
  std::lock_guard sdl(driver_->lock());
  const SdlOutputChoice choice = ChooseDevice(*driver_, deviceId);
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  caps = {};
  // string::copy writes no terminator; caps was zeroed just before and kNameBytes stops one byte
  // short, so szPname stays zero-terminated.
  choice.name.copy(caps.szPname, kNameBytes);
  caps.dwSupport = 0;
  caps.wChannels = kReportedChannels;
  return WAVE_OK;
}

WaveResult SdlWaveOutBackend::queryFormat(int deviceId, const PcmWaveFormat& format) {
  {
    std::lock_guard sdl(driver_->lock());
    if (!ChooseDevice(*driver_, deviceId).exists) return WAVE_ERR_BADDEVICEID;
  }
  return IsPlayableFormat(format) ? WAVE_OK : WAVE_ERR_BADFORMAT;
}

WaveResult SdlWaveOutBackend::open(std::unique_ptr<WaveOut>& out, int deviceId, const PcmWaveFormat& format,
                                   NoticeWindows& windows, WindowHandle callbackWindow) {
  SdlOutputChoice choice;
  {
    std::lock_guard sdl(driver_->lock());
    choice = ChooseDevice(*driver_, deviceId);
  }
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  if (!IsPlayableFormat(format)) return WAVE_ERR_BADFORMAT;
  // The settings file is read again on each open, so a changed SdlBufferFrames applies to the next
  // device opened.
  return OpenSdlWaveOut(out, *driver_, std::move(choice), format,
                        SettingsSdlBufferFramesAt11025(settingsFile_), level_, windows, callbackWindow);
}

}  // namespace wavemix
