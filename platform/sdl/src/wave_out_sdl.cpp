// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_sdl.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <semaphore>
#include <string>
#include <vector>

#include "sdl_audio_driver.h"
#include "wavemix/executable_folder.h"
#include "wavemix/profile.h"

namespace wavemix {
namespace {

using SteadyClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr uint8_t kSilence = 128;
// The mixer keeps at most six blocks at the device; the rest is room to spare.
constexpr size_t kHeldBlocks = 32;
constexpr uint16_t kReportedChannels = 2;
constexpr size_t kNameBytes = sizeof(WaveOutCaps::szPname) - 1;
constexpr char kDefaultDeviceName[] = "Default output";

// 128 frames at 11025 Hz: 12 ms, with a server buffer of six times that (70 ms). Measured through
// PulseAudio with two busy loops per core (bench/sound_under_load.sh, 20 turns), run by an ordinary
// user with no priority raised anywhere, not even the server's: every cue whole in every run, 39
// to 41 ms from click to sound (median). A 46 ms server buffer broke cues there in most runs; with
// the single SDL buffer that SDL asks the server for itself, cues broke even with the server at
// real-time priority.
constexpr unsigned kDefaultFramesAt11025 = 128;
// SDL refills one of them while the server plays the others.
constexpr unsigned kServerBufferInSdlBuffers = 6;
constexpr unsigned kFewestFramesAt11025 = 64;
constexpr unsigned kMostFramesAt11025 = 4096;

// How often the keeper thread looks at an open output, paces a lost one, and tries to find it again.
constexpr milliseconds kStatusInterval{100};
constexpr milliseconds kPaceInterval{20};
constexpr milliseconds kReopenInterval{500};
// An open output that asked for sound steadily and then has not asked for this long is lost too:
// some of SDL's drivers (PipeWire's) go on reporting a device as playing after its server is gone.
// SDL asks at least every 372 ms at the largest buffer. A new stream, though, may fill the
// server's buffer at once and then wait a good while for its server to start, so the watch starts
// only once the output has been asking for kSteadyAsking.
constexpr milliseconds kUnaskedLimit{1000};
constexpr milliseconds kSteadyAsking{500};

bool IsPlayableFormat(const PcmWaveFormat& format) {
  return format.wFormatTag == WAVE_FORMAT_PCM && format.wBitsPerSample == 8 &&
         (format.nChannels == 1 || format.nChannels == 2) &&
         (format.nSamplesPerSec == 11025 || format.nSamplesPerSec == 22050 || format.nSamplesPerSec == 44100);
}

std::string ExecutableSettingsFile() { return BesideExecutable("WAVEMIX.INI").string(); }

// Device 0 (or WAVE_MAPPER): SDL's default device; device n from 1: the n-th output SDL lists.
struct DeviceChoice {
  bool exists = false;
  bool isDefault = false;
  std::string name;
};

// Under the driver's lock.
DeviceChoice ChooseDevice(const SdlAudioDriver& driver, int deviceId) {
  DeviceChoice choice;
  if (deviceId == WAVE_MAPPER || deviceId == 0) {
    choice.exists = true;
    choice.isDefault = true;
    choice.name = kDefaultDeviceName;
    return choice;
  }
  if (deviceId < 0 || deviceId > driver.listedOutputs()) return choice;
  const char* name = SDL_GetAudioDeviceName(deviceId - 1, 0);
  if (!name) return choice;
  choice.exists = true;
  choice.name = name;
  return choice;
}

void Report(const std::string& line) { std::fprintf(stderr, "wavemix: %s\n", line.c_str()); }

// An open device fed from the written blocks. Whoever plays (SDL's audio thread, or the keeper
// thread while the output is lost) copies the bytes and marks finished blocks under mutex_, and
// nothing more: it allocates nothing and posts nothing. The keeper thread reports the last block
// finished in one MM_WOM_DONE, since posting takes locks that the game's thread holds, and an
// audio callback kept waiting there by a busy machine is heard as a break. The mixer's thread
// writes, resets, pauses and asks for the position under mutex_. The keeper thread alone opens
// and closes the SDL device once it runs.
class SdlWaveOut final : public WaveOut {
 public:
  SdlWaveOut(SdlAudioDriver& driver, DeviceChoice choice, const PcmWaveFormat& format, unsigned framesAt11025,
             NoticeWindows& windows, WindowHandle callbackWindow)
      : driver_(driver),
        choice_(std::move(choice)),
        format_(format),
        framesAt11025_(framesAt11025),
        windows_(windows),
        callbackWindow_(callbackWindow) {}

  ~SdlWaveOut() override {
    stopping_ = true;
    keeperWake_.release();
    if (keeper_ != nullptr) SDL_WaitThread(keeper_, nullptr);
    // Waits for a running callback, so nothing reads the blocks or posts afterwards.
    std::lock_guard sdl(driver_.lock());
    if (device_ != 0) SDL_CloseAudioDevice(device_);
  }

  // Opens the output. A named output that cannot be opened is an error; the default output that
  // cannot be opened is looked for again and again, and played into nothing meanwhile.
  WaveResult start() {
    std::string error;
    {
      std::lock_guard sdl(driver_.lock());
      if (!openOutput(error) && !choice_.isDefault) return WAVE_ERR_ALLOCATED;
    }
    if (device_ == 0) Report("no sound output (" + error + "); playing silently until one appears");
    // An SDL thread, since SDL frees the error text it keeps per thread only for its own threads.
    keeper_ = SDL_CreateThread(&SdlWaveOut::Keep, "wavemix keeper", this);
    return keeper_ != nullptr ? WAVE_OK : WAVE_ERR_NOMEM;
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
  // A written block as the player reads it: where and how much was taken at write time.
  struct Held {
    WaveHeader* header = nullptr;
    const uint8_t* data = nullptr;
    uint32_t length = 0;
  };

  static int SDLCALL Keep(void* self) {
    static_cast<SdlWaveOut*>(self)->keep();
    return 0;
  }

  static void SDLCALL Feed(void* self, Uint8* stream, int length) {
    static_cast<SdlWaveOut*>(self)->feed(stream, static_cast<size_t>(length));
  }

  // Under the driver's lock. On failure leaves device_ 0 and says why in error.
  bool openOutput(std::string& error) {
    if (!driver_.running()) {
      error = "no sound driver";
      return false;
    }
    // Asked for its default output while it lists none, SDL 2.26's PulseAudio driver crashes.
    if (driver_.listedOutputs() == 0) {
      error = "no output listed";
      return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format_.nSamplesPerSec);
    wanted.format = AUDIO_U8;
    wanted.channels = static_cast<Uint8>(format_.nChannels);
    wanted.samples = static_cast<Uint16>(framesAt11025_ * (format_.nSamplesPerSec / 11025));
    wanted.callback = &SdlWaveOut::Feed;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the hardware wants behind our back.
    device_ =
        SDL_OpenAudioDevice(choice_.isDefault ? nullptr : choice_.name.c_str(), 0, &wanted, &obtained, 0);
    if (device_ == 0) {
      error = SDL_GetError();
      return false;
    }
    driver_.rememberWorkingDriver();
    firstAsked_ = 0;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // The keeper thread: watches the open output; once it is lost, plays into nothing at real-time
  // pace and tries to open an output again every kReopenInterval.
  void keep() {
    std::vector<uint8_t> nowhere(format_.nAvgBytesPerSec / 10);  // 100 ms of output
    auto paced = SteadyClock::now();
    auto nextReopen = paced;
    uint64_t owedMicroBytes = 0;  // bytes × 10^6 not yet played into nothing
    while (!stopping_) {
      keeperWake_.try_acquire_for(device_ != 0 ? kStatusInterval : kPaceInterval);
      if (stopping_) break;
      reportFinished();
      const auto now = SteadyClock::now();
      if (device_ != 0) {
        std::lock_guard sdl(driver_.lock());
        if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED && !stoppedAsking(now)) continue;
        // Waits for a running callback; from here on this thread plays.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        Report("the sound output was lost; playing silently until it is back");
        paced = now;
        nextReopen = now + kReopenInterval;
        continue;
      }
      const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - paced).count();
      paced = now;
      owedMicroBytes += static_cast<uint64_t>(elapsed) * format_.nAvgBytesPerSec;
      size_t owed = static_cast<size_t>(owedMicroBytes / 1000000);
      owedMicroBytes %= 1000000;
      while (owed > 0) {
        const size_t n = std::min(owed, nowhere.size());
        feed(nowhere.data(), n);
        owed -= n;
      }
      if (now < nextReopen) continue;
      nextReopen = now + kReopenInterval;
      std::string error;
      std::lock_guard sdl(driver_.lock());
      driver_.restart();
      if (openOutput(error))
        Report(std::string("the sound output is back (") + SDL_GetCurrentAudioDriver() + ")");
    }
  }

  bool stoppedAsking(SteadyClock::time_point now) const {
    const SteadyClock::duration first{firstAsked_.load()};
    const SteadyClock::duration last{lastAsked_.load()};
    return first.count() != 0 && last - first >= kSteadyAsking &&
           now - SteadyClock::time_point(last) >= kUnaskedLimit;
  }

  void feed(uint8_t* stream, size_t length) {
    const SteadyClock::rep asked = SteadyClock::now().time_since_epoch().count();
    lastAsked_ = asked;
    if (firstAsked_ == 0) firstAsked_ = asked;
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
    if (finished != nullptr) {
      finishedUnreported_ = finished;
      keeperWake_.release();
    }
  }

  // On the keeper thread: the last block that finished since the previous report.
  void reportFinished() { notify(finishedUnreported_.exchange(nullptr)); }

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

  // Outside mutex_: one message for all the blocks that finished together.
  void notify(WaveHeader* lastFinished) {
    if (lastFinished != nullptr) {
      windows_.post(callbackWindow_, MM_WOM_DONE, 0, reinterpret_cast<uintptr_t>(lastFinished));
    }
  }

  SdlAudioDriver& driver_;
  const DeviceChoice choice_;
  const PcmWaveFormat format_;
  const unsigned framesAt11025_;
  NoticeWindows& windows_;
  const WindowHandle callbackWindow_;
  // Set under the driver's lock: by start() before the keeper runs, by the keeper afterwards.
  SDL_AudioDeviceID device_ = 0;
  // When the output (or the keeper, while it is lost) first asked for sound since the output was
  // opened (0: not yet), and when it last did.
  std::atomic<SteadyClock::rep> firstAsked_{0};
  std::atomic<SteadyClock::rep> lastAsked_{0};

  SDL_Thread* keeper_ = nullptr;
  std::counting_semaphore<> keeperWake_{0};  // a block finished, or the device is closing
  std::atomic<bool> stopping_{false};
  std::atomic<WaveHeader*> finishedUnreported_{nullptr};

  std::mutex mutex_;
  std::array<Held, kHeldBlocks> ring_{};  // written and not yet finished, from first_ in write order
  size_t first_ = 0;
  size_t held_ = 0;
  size_t frontOffset_ = 0;  // bytes of the first block already played
  bool paused_ = false;
  uint32_t bytes_ = 0;  // bytes of blocks played since open or the last reset
};

std::string SettingsFileOrBesideExecutable(std::string settingsFile) {
  return settingsFile.empty() ? ExecutableSettingsFile() : std::move(settingsFile);
}

unsigned SettingsBufferFramesAt11025(const std::string& settingsFile) {
  return SdlBufferFramesAt11025(ReadProfileInt(settingsFile, "default", "SdlBufferFrames", 0));
}

}  // namespace

void AskSoundServerBuffer(const std::string& settingsFile) {
  const unsigned frames = SettingsBufferFramesAt11025(SettingsFileOrBesideExecutable(settingsFile));
  const unsigned milliseconds = (kServerBufferInSdlBuffers * frames * 1000 + 11024) / 11025;
  setenv("PULSE_LATENCY_MSEC", std::to_string(milliseconds).c_str(), 0);
}

unsigned SdlBufferFramesAt11025(int setting) {
  if (setting == 0) return kDefaultFramesAt11025;
  const unsigned clamped = std::clamp(setting < 0 ? kFewestFramesAt11025 : static_cast<unsigned>(setting),
                                      kFewestFramesAt11025, kMostFramesAt11025);
  unsigned frames = kFewestFramesAt11025;
  while (frames * 2 <= clamped) frames *= 2;
  return frames;
}

SdlWaveOutBackend::SdlWaveOutBackend(std::string settingsFile)
    : driver_(std::make_unique<SdlAudioDriver>()),
      settingsFile_(SettingsFileOrBesideExecutable(std::move(settingsFile))) {}

SdlWaveOutBackend::~SdlWaveOutBackend() = default;

unsigned SdlWaveOutBackend::deviceCount() {
  std::lock_guard sdl(driver_->lock());
  return 1u + static_cast<unsigned>(std::max(driver_->listedOutputs(), 0));
}

WaveResult SdlWaveOutBackend::deviceCaps(int deviceId, WaveOutCaps& caps) {
  std::lock_guard sdl(driver_->lock());
  const DeviceChoice choice = ChooseDevice(*driver_, deviceId);
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  caps = {};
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
  DeviceChoice choice;
  {
    std::lock_guard sdl(driver_->lock());
    choice = ChooseDevice(*driver_, deviceId);
  }
  if (!choice.exists) return WAVE_ERR_BADDEVICEID;
  if (!IsPlayableFormat(format)) return WAVE_ERR_BADFORMAT;
  const unsigned frames = SettingsBufferFramesAt11025(settingsFile_);
  auto device =
      std::make_unique<SdlWaveOut>(*driver_, std::move(choice), format, frames, windows, callbackWindow);
  if (const WaveResult result = device->start(); result != WAVE_OK) return result;
  out = std::move(device);
  return WAVE_OK;
}

}  // namespace wavemix
