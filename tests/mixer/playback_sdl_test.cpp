// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The whole mixer on the SDL2 back-end, through SDL's "dummy" driver, which plays in real time
// into nothing: a session opens, takes the device, plays waves to their end and tells the
// requester, also when re-mixes take back blocks that SDL's audio thread is playing.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "common/temporary_folder.h"
#include "engine.h"
#include "support/session_harness.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_sdl.h"

using namespace wavemix::detail;

namespace {

struct EndOfPlay {
  uint32_t message;
  uintptr_t channel;
  uintptr_t wave;
};

class SdlPlaybackTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backend_ = std::make_unique<wavemix::SdlWaveOutBackend>();
    MixerPlatform mixerPlatform;
    mixerPlatform.waveOut = backend_.get();
    mixerPlatform.windows = &windows_;
    mixerPlatform.settingsFile = (settingsFolder_ / "absent.ini").string();
    WaveMixSetPlatform(mixerPlatform);
    requester_ = windows_.create([this](uint32_t message, uintptr_t wParam, uintptr_t lParam) {
      told_.push_back({message, wParam, lParam});
    });
    session_ = WaveMixInit();
    WaveMixChannelOpen(session_, 0, ocAll);
    WaveMixActivate(session_, true);
  }

  void TearDown() override {
    for (LoadedWave* wave : waves_) WaveMixUnloadWave(session_, wave);
    WaveMixEndSession(session_);
    EXPECT_EQ(engine.currentSession, nullptr);
    WaveMixSetPlatform(MixerPlatform{});
    backend_.reset();
  }

  // A wave of `length` bytes (at 11025 Hz, 1 ms is about 11 bytes): a tone around `level`.
  LoadedWave* Wave(uint32_t length, uint8_t level) {
    auto* wave = new LoadedWave{};
    wave->header.lpData = new uint8_t[length];
    for (uint32_t i = 0; i < length; ++i) wave->header.lpData[i] = static_cast<uint8_t>(level + (i % 16) - 8);
    wave->header.dwBufferLength = length;
    waves_.push_back(wave);
    return wave;
  }

  void Play(int32_t channel, LoadedWave* wave, uint32_t flags = 0) {
    RequestPlay(session_, channel, wave, requester_, flags);
  }

  // Delivers the posted notices as an event loop would, for `milliseconds` or until `done`
  // holds; the deadline only keeps a broken run from hanging.
  void Deliver(int milliseconds, const std::function<bool()>& done = nullptr) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!(done && done()) && std::chrono::steady_clock::now() < deadline) {
      windows_.deliverAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::size_t ToldAbout(const LoadedWave* wave) const {
    return static_cast<std::size_t>(std::count_if(told_.begin(), told_.end(), [wave](const EndOfPlay& told) {
      return told.wave == reinterpret_cast<uintptr_t>(wave);
    }));
  }

  TemporaryFolder settingsFolder_{"playback-sdl-test"};
  wavemix::QueuedNoticeWindows windows_;
  std::unique_ptr<wavemix::SdlWaveOutBackend> backend_;
  wavemix::WindowHandle requester_ = 0;
  HMixSession session_ = nullptr;
  std::vector<LoadedWave*> waves_;
  std::vector<EndOfPlay> told_;
};

TEST_F(SdlPlaybackTest, PlaysAWaveToItsEndAndTellsTheRequester) {
  LoadedWave* wave = Wave(3000, 128);  // about 0.27 s
  Play(0, wave);
  Deliver(20000, [this] { return !told_.empty(); });

  ASSERT_EQ(told_.size(), 1u);
  EXPECT_EQ(told_[0].message, wavemix::MM_WOM_DONE);
  EXPECT_EQ(told_[0].channel, 0u);
  EXPECT_EQ(told_[0].wave, reinterpret_cast<uintptr_t>(wave));
  EXPECT_EQ(session_->channels[0], nullptr);
  EXPECT_GE(session_->mixPos, 3000);
}

// High-priority requests and a cleared queue while blocks are at the device: each re-mix takes
// back blocks the audio thread is playing. Every request still playing at the end is heard and
// told once; the cleared one never.
TEST_F(SdlPlaybackTest, RemixesWhileBlocksAreAtTheDevice) {
  LoadedWave* cleared = Wave(30000, 100);
  Play(0, cleared);
  Deliver(60);
  ASSERT_NE(engine.playingHead, nullptr);

  std::vector<LoadedWave*> urgent;
  for (int i = 0; i < 8; ++i) {
    urgent.push_back(Wave(400, static_cast<uint8_t>(140 + i)));
    Play(1 + i % 2, urgent.back(), pfHighPriority);
    Deliver(15);
  }
  LoadedWave* replacement = Wave(600, 160);
  Play(0, replacement, pfClearQueue | pfHighPriority);
  WaveMixChannelFlush(session_, 3, 0);  // nothing queued there: no re-mix

  Deliver(20000, [&] {
    return ToldAbout(replacement) > 0 && std::all_of(urgent.begin(), urgent.end(), [this](LoadedWave* wave) {
             return ToldAbout(wave) > 0;
           });
  });
  Deliver(200);  // a message posted twice would arrive meanwhile
  for (LoadedWave* wave : urgent) EXPECT_EQ(ToldAbout(wave), 1u);
  EXPECT_EQ(ToldAbout(replacement), 1u);
  EXPECT_EQ(ToldAbout(cleared), 0u);
  EXPECT_EQ(told_.size(), urgent.size() + 1);
  for (MixerChannel head : session_->channels) EXPECT_EQ(head, nullptr);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
}

}  // namespace
