// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_sdl.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <string>

namespace wavemix {
namespace {

constexpr uint8_t kSilence = 128;
// The mixer keeps at most six blocks at the device; the rest is room to spare.
constexpr size_t kHeldBlocks = 32;
constexpr uint16_t kReportedChannels = 2;
constexpr size_t kNameBytes = sizeof(WaveOutCaps::szPname) - 1;
constexpr char kDefaultDeviceName[] = "Default output";

// 256 frames at 11025 Hz is about 23 ms; higher rates keep the same time with more frames. SDL
// wants a power of two, which 256, 512 and 1024 are.
constexpr Uint16 kFramesAt11025 = 256;

bool IsPlayableFormat(const PcmWaveFormat& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 &&
         (format.nChannels == 1 || format.nChannels == 2) &&
         (format.nSamplesPerSec == 11025 || format.nSamplesPerSec == 22050 || format.nSamplesPerSec == 44100);
}

// One of SDL's output devices: SDL's default device for WAVE_MAPPER (or when SDL cannot list its
// devices), otherwise the one SDL names under the number.
struct DeviceChoice {
  bool exists = false;
  bool isDefault = false;
  std::string name;
};

DeviceChoice ChooseDevice(bool started, int deviceId) {
  DeviceChoice choice;
  if (!started) return choice;
  const int listed = SDL_GetNumAudioDevices(0);
  if (deviceId == WAVE_MAPPER || (listed < 0 && deviceId == 0)) {
    choice.exists = true;
    choice.isDefault = true;
    choice.name = kDefaultDeviceName;
    return choice;
  }
  if (deviceId < 0 || deviceId >= listed) return choice;
  const char* name = SDL_GetAudioDeviceName(deviceId, 0);
  if (!name) return choice;
  choice.exists = true;
  choice.name = name;
  return choice;
}

// An open SDL device fed from the written blocks. SDL's audio thread copies the bytes and marks
// finished blocks under mutex_, and nothing more: it allocates nothing, and it posts at most one
// MM_WOM_DONE per wake-up, after letting go of the lock. The mixer's thread writes, resets,
// pauses and asks for the position under the same lock.
class SdlWaveOut final : public WaveOut {
 public:
  SdlWaveOut(NoticeWindows& windows, WindowHandle callbackWindow)
      : windows_(windows), callbackWindow_(callbackWindow) {}

  ~SdlWaveOut() override {
    // Waits for a running callback, so nothing reads the blocks or posts afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }

  WaveResult start(const DeviceChoice& choice, const PcmWaveFormat& format) {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format.nSamplesPerSec);
    wanted.format = AUDIO_U8;
    wanted.channels = static_cast<Uint8>(format.nChannels);
    wanted.samples = static_cast<Uint16>(kFramesAt11025 * (format.nSamplesPerSec / 11025));
    wanted.callback = &SdlWaveOut::Feed;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants behind our back.
    device_ = SDL_OpenAudioDevice(choice.isDefault ? nullptr : choice.name.c_str(), 0, &wanted, &obtained, 0);
    if (device_ == 0) return WAVE_ERR_ALLOCATED;
    SDL_PauseAudioDevice(device_, 0);
    return WAVE_OK;
  }

  WaveResult prepareHeader(WaveHeader& header) override {
    header.dwFlags |= WHDR_PREPARED;
    return WAVE_OK;
  }

  WaveResult unprepareHeader(WaveHeader& header) override {
    std::lock_guard lock(mutex_);
    if (holds(header)) return WAVE_ERR_STILLPLAYING;
    header.dwFlags &= ~WHDR_PREPARED;
    return WAVE_OK;
  }

  WaveResult write(WaveHeader& header) override {
    if (!(header.dwFlags & WHDR_PREPARED)) return WAVE_ERR_UNPREPARED;
    std::lock_guard lock(mutex_);
    if (holds(header)) return WAVE_ERR_STILLPLAYING;
    if (held_ == kHeldBlocks) return WAVE_ERR_NOMEM;
    header.dwFlags &= ~WHDR_DONE;
    ring_[(first_ + held_) % kHeldBlocks] = {&header, header.lpData, header.dwBufferLength};
    ++held_;
    return WAVE_OK;
  }

  WaveResult reset() override {
    WaveHeader* last = nullptr;
    {
      std::lock_guard lock(mutex_);
      while (held_ > 0) last = finishFront();
      bytes_ = 0;
    }
    notify(last);
    return WAVE_OK;
  }

  WaveResult pause() override {
    std::lock_guard lock(mutex_);
    paused_ = true;
    return WAVE_OK;
  }

  WaveResult restart() override {
    std::lock_guard lock(mutex_);
    paused_ = false;
    return WAVE_OK;
  }

  WaveResult positionBytes(uint32_t& bytes) override {
    std::lock_guard lock(mutex_);
    bytes = bytes_;
    return WAVE_OK;
  }

 private:
  // A written block as the audio thread reads it: where and how much was taken at write time.
  struct Held {
    WaveHeader* header = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
  };

  static void SDLCALL Feed(void* self, Uint8* stream, int length) {
    static_cast<SdlWaveOut*>(self)->feed(stream, static_cast<size_t>(length));
  }

  void feed(uint8_t* stream, size_t length) {
    WaveHeader* finished = nullptr;
    {
      std::lock_guard lock(mutex_);
      while (!paused_ && length > 0 && held_ > 0) {
        const Held& front = ring_[first_];
        const size_t n = std::min<size_t>(length, front.length - frontOffset_);
        std::memcpy(stream, front.data + frontOffset_, n);
        stream += n;
        length -= n;
        frontOffset_ += n;
        bytes_ += static_cast<uint32_t>(n);
        if (frontOffset_ >= front.length) finished = finishFront();
      }
    }
    std::memset(stream, kSilence, length);
    notify(finished);
  }

  // Under mutex_: the front block is done and leaves the ring.
  WaveHeader* finishFront() {
    WaveHeader* header = ring_[first_].header;
    ring_[first_] = {};
    first_ = (first_ + 1) % kHeldBlocks;
    --held_;
    frontOffset_ = 0;
    header->dwFlags |= WHDR_DONE;
    return header;
  }

  // Under mutex_.
  bool holds(const WaveHeader& header) const {
    for (size_t i = 0; i < held_; ++i) {
      if (ring_[(first_ + i) % kHeldBlocks].header == &header) return true;
    }
    return false;
  }

  // Outside mutex_: one message for all the blocks that finished in one call.
  void notify(WaveHeader* lastFinished) {
    if (lastFinished != nullptr) {
      windows_.post(callbackWindow_, MM_WOM_DONE, 0, reinterpret_cast<uintptr_t>(lastFinished));
    }
  }

  NoticeWindows& windows_;
  const WindowHandle callbackWindow_;
  SDL_AudioDeviceID device_ = 0;

  std::mutex mutex_;
  std::array<Held, kHeldBlocks> ring_{};  // written and not yet finished, from first_ in write order
  size_t first_ = 0;
  size_t held_ = 0;
  size_t frontOffset_ = 0;  // bytes of the first block already handed to SDL
  bool paused_ = false;
  uint32_t bytes_ = 0;  // bytes of blocks handed to SDL since open or the last reset
};

}  // namespace

SdlWaveOutBackend::SdlWaveOutBackend() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlWaveOutBackend::~SdlWaveOutBackend() {
  if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

unsigned SdlWaveOutBackend::deviceCount() {
  if (!started_) return 0;
  const int listed = SDL_GetNumAudioDevices(0);
  // SDL that cannot list its devices still offers its default one.
  return listed < 0 ? 1u : static_cast<unsigned>(listed);
}

WaveResult SdlWaveOutBackend::deviceCaps(int deviceId, WaveOutCaps& caps) {
  const DeviceChoice choice = ChooseDevice(started_, deviceId);
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  caps = {};
  choice.name.copy(caps.szPname, kNameBytes);
  caps.dwSupport = 0;
  caps.wChannels = kReportedChannels;
  return WAVE_OK;
}

WaveResult SdlWaveOutBackend::queryFormat(int deviceId, const PcmWaveFormat& format) {
  if (!ChooseDevice(started_, deviceId).exists) return WAVE_ERR_BADDEVICEID;
  return IsPlayableFormat(format) ? WAVE_OK : WAVE_ERR_BADFORMAT;
}

WaveResult SdlWaveOutBackend::open(std::unique_ptr<WaveOut>& out, int deviceId, const PcmWaveFormat& format,
                                   NoticeWindows& windows, WindowHandle callbackWindow) {
  const DeviceChoice choice = ChooseDevice(started_, deviceId);
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  if (!IsPlayableFormat(format)) return WAVE_ERR_BADFORMAT;
  auto device = std::make_unique<SdlWaveOut>(windows, callbackWindow);
  if (const WaveResult result = device->start(choice, format); result != WAVE_OK) return result;
  out = std::move(device);
  return WAVE_OK;
}

}  // namespace wavemix
