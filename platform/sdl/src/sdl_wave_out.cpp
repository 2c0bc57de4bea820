// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "sdl_wave_out.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <semaphore>
#include <vector>

#include "sdl_audio_driver.h"
#include "wavemix/clock.h"
#include "wavemix/wave_out_held_blocks.h"
#include "wavemix/wave_out_loss_watch.h"

namespace wavemix {
namespace {

using std::chrono::milliseconds;

constexpr uint8_t kSilence = 128;

// How often the keeper thread looks at an open output, paces a lost one, and tries to find it again.
constexpr milliseconds kStatusInterval{100};
constexpr milliseconds kPaceInterval{20};
constexpr uint32_t kReopenIntervalMs = 500;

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
  SdlWaveOut(SdlAudioDriver& driver, SdlOutputChoice choice, const PcmWaveFormat& format,
             unsigned framesAt11025, std::shared_ptr<const SharedSoundLevel> level, NoticeWindows& windows,
             WindowHandle callbackWindow)
      : driver_(driver),
        choice_(std::move(choice)),
        format_(format),
        framesAt11025_(framesAt11025),
        level_(std::move(level)),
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
    if (held_.holds(header)) return WAVE_ERR_STILLPLAYING;
    header.dwFlags &= ~WHDR_PREPARED;
    return WAVE_OK;
  }

  WaveResult write(WaveHeader& header) override {
    std::lock_guard lock(mutex_);
    if (const WaveResult refusal = held_.refusal(header); refusal != WAVE_OK) return refusal;
    held_.hold(header);
    return WAVE_OK;
  }

  WaveResult reset() override {
    WaveHeader* last = nullptr;
    {
      std::lock_guard lock(mutex_);
      last = held_.finishAll();
    }
    notify(last);
    return WAVE_OK;
  }

  WaveResult pause() override {
    std::lock_guard lock(mutex_);
    held_.pause();
    return WAVE_OK;
  }

  WaveResult restart() override {
    std::lock_guard lock(mutex_);
    held_.restart();
    return WAVE_OK;
  }

  WaveResult positionBytes(uint32_t& bytes) override {
    std::lock_guard lock(mutex_);
    bytes = held_.position();
    return WAVE_OK;
  }

 private:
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
    lossWatch_.opened();
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  // The keeper thread: watches the open output; once it is lost, plays into nothing at real-time
  // pace and tries to open an output again every kReopenIntervalMs.
  void keep() {
    std::vector<uint8_t> nowhere(format_.nAvgBytesPerSec / 10);  // 100 ms of output
    uint32_t paced = clock_.milliseconds();
    uint32_t nextReopen = paced;
    uint64_t owedMilliBytes = 0;  // bytes × 1000 not yet played into nothing
    while (!stopping_) {
      keeperWake_.try_acquire_for(device_ != 0 ? kStatusInterval : kPaceInterval);
      if (stopping_) break;
      reportFinished();
      const uint32_t now = clock_.milliseconds();
      if (device_ != 0) {
        std::lock_guard sdl(driver_.lock());
        if (SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED && !lossWatch_.stoppedAsking()) continue;
        // Waits for a running callback; from here on this thread plays.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        Report("the sound output was lost; playing silently until it is back");
        paced = now;
        nextReopen = now + kReopenIntervalMs;
        continue;
      }
      owedMilliBytes += uint64_t{now - paced} * format_.nAvgBytesPerSec;
      paced = now;
      size_t owed = static_cast<size_t>(owedMilliBytes / 1000);
      owedMilliBytes %= 1000;
      while (owed > 0) {
        const size_t n = std::min(owed, nowhere.size());
        feed(nowhere.data(), n);
        owed -= n;
      }
      // Signed, for a clock that wraps.
      if (static_cast<int32_t>(now - nextReopen) < 0) continue;
      nextReopen = now + kReopenIntervalMs;
      std::string error;
      std::lock_guard sdl(driver_.lock());
      driver_.restart();
      if (openOutput(error))
        Report(std::string("the sound output is back (") + SDL_GetCurrentAudioDriver() + ")");
    }
  }

  void feed(uint8_t* stream, size_t length) {
    lossWatch_.asked();
    WaveHeader* finished = nullptr;
    size_t played = 0;
    {
      std::lock_guard lock(mutex_);
      played = held_.play(
          length,
          [this, &stream](const uint8_t* data, size_t n) {
            std::memcpy(stream, data, n);
            // On the copy: the blocks are the mixer's, which may still change what is not played.
            ApplySoundLevel(level_->get(), format_.wBitsPerSample, stream, n);
            stream += n;
          },
          [&finished](WaveHeader& done) { finished = &done; });
    }
    std::memset(stream, kSilence, length - played);
    if (finished != nullptr) {
      finishedUnreported_ = finished;
      keeperWake_.release();
    }
  }

  // On the keeper thread: the last block that finished since the previous report.
  void reportFinished() { notify(finishedUnreported_.exchange(nullptr)); }

  // Outside mutex_: one message for all the blocks that finished together.
  void notify(WaveHeader* lastFinished) {
    if (lastFinished != nullptr) {
      windows_.post(callbackWindow_, MM_WOM_DONE, 0, reinterpret_cast<uintptr_t>(lastFinished));
    }
  }

  SdlAudioDriver& driver_;
  const SdlOutputChoice choice_;
  const PcmWaveFormat format_;
  const unsigned framesAt11025_;
  const std::shared_ptr<const SharedSoundLevel> level_;
  NoticeWindows& windows_;
  const WindowHandle callbackWindow_;
  Clock& clock_ = systemClock();
  // Set under the driver's lock: by start() before the keeper runs, by the keeper afterwards.
  SDL_AudioDeviceID device_ = 0;
  OutputLossWatch lossWatch_{clock_};

  SDL_Thread* keeper_ = nullptr;
  std::counting_semaphore<> keeperWake_{0};  // a block finished, or the device is closing
  std::atomic<bool> stopping_{false};
  std::atomic<WaveHeader*> finishedUnreported_{nullptr};

  std::mutex mutex_;
  HeldBlocks held_;
};

}  // namespace

WaveResult OpenSdlWaveOut(std::unique_ptr<WaveOut>& out, SdlAudioDriver& driver, SdlOutputChoice choice,
                          const PcmWaveFormat& format, unsigned framesAt11025,
                          std::shared_ptr<const SharedSoundLevel> level, NoticeWindows& windows,
                          WindowHandle callbackWindow) {
  auto device = std::make_unique<SdlWaveOut>(driver, std::move(choice), format, framesAt11025,
                                             std::move(level), windows, callbackWindow);
  if (const WaveResult result = device->start(); result != WAVE_OK) return result;
  out = std::move(device);
  return WAVE_OK;
}

}  // namespace wavemix
