// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "session_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace wavemix::detail;

SessionHarness::SessionHarness() {
  // The settings file path is fixed here, but no file exists until WriteSettings writes one.
  settingsPath = (settingsFolder_ / "WAVEMIX.INI").string();

  MixerPlatform mixerPlatform;
  mixerPlatform.waveOut = &backend;
  mixerPlatform.windows = &windows;
  mixerPlatform.clock = &clock;
  mixerPlatform.settingsFile = settingsPath;
  // Counts the alarms the mixer raises, so a test can read them from alarms.
  mixerPlatform.alarm = [this] { ++alarms; };
  WaveMixSetPlatform(mixerPlatform);

  // lParam carries the wave's address, which is turned back into a pointer so that the notices can
  // be compared.
  notifyWindow_ = windows.create([this](uint32_t message, uintptr_t wParam, uintptr_t lParam) {
    endOfPlay.push_back({message, wParam, reinterpret_cast<LoadedWave*>(lParam)});
  });
}

// Ends any session a test leaves open. An error here is recorded as a test failure instead of
// escaping the destructor.
SessionHarness::~SessionHarness() {
  if (engine.currentSession != nullptr) {
    try {
      WaveMixEndSession(engine.currentSession);
    } catch (const EWaveMixError& error) {
      ADD_FAILURE() << "ending the session failed: " << error.what();
    }
  }
  // Frees every wave still owned; the ones passed to Unload have already left this list.
  for (LoadedWave* wave : waves_) {
    delete[] wave->header.lpData;
    delete wave;
  }
  // Installs an empty platform so that no later code reaches this harness's backend, windows or
  // clock after they are destroyed.
  WaveMixSetPlatform(MixerPlatform{});
}

void SessionHarness::WriteSettings(const std::string& text) {
  std::ofstream(settingsPath, std::ios::binary) << text;
}

LoadedWave* SessionHarness::NewWave(std::vector<uint8_t> samples) {
  auto* wave = new LoadedWave{};
  // Mono, 11025 Hz, 8 bits: the format a session starts with under no settings.
  wave->format = {wavemix::WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};
  wave->header.lpData = new uint8_t[samples.size()];
  std::copy(samples.begin(), samples.end(), wave->header.lpData);
  wave->header.dwBufferLength = static_cast<uint32_t>(samples.size());
  waves_.push_back(wave);
  return wave;
}

LoadedWave* SessionHarness::NewRamp(int32_t length, uint8_t first) {
  std::vector<uint8_t> samples(static_cast<std::size_t>(length));
  for (int32_t i = 0; i < length; ++i) samples[static_cast<std::size_t>(i)] = static_cast<uint8_t>(first + i);
  return NewWave(std::move(samples));
}

void SessionHarness::Unload(HMixSession session, LoadedWave* wave) {
  WaveMixUnloadWave(session, wave);
  // Removing it here keeps the destructor from freeing the same wave a second time.
  std::erase(waves_, wave);
}

HMixSession SessionHarness::StartActive(const char* settings) {
  if (settings != nullptr) WriteSettings(settings);
  HMixSession session = WaveMixInit();
  WaveMixChannelOpen(session, 0, ocAll);
  WaveMixActivate(session, true);
  return session;
}

void SessionHarness::PlayWave(HMixSession session, int32_t channel, LoadedWave* wave, uint32_t flags,
                              uint16_t loops, bool notify) {
  RequestPlay(session, channel, wave, notify ? notifyWindow_ : 0, flags, loops);
}

wavemix::MemoryWaveOut& SessionHarness::Device() {
  wavemix::MemoryWaveOut* device = backend.openDevice();
  if (device == nullptr) throw std::logic_error("no device is open");
  return *device;
}

void SessionHarness::Play(std::size_t bytes) {
  // Block by block, so that the pump refills the device as it would while playing on.
  while (bytes > 0 && Device().queuedBlocks() > 0 && !Device().paused()) {
    bytes -= Device().advance(std::min(bytes, Device().frontBytes()));
    // Delivers the notices posted for the block that just finished before the next block plays.
    windows.deliverAll();
  }
  // Delivers the notices posted so far even when no block played.
  windows.deliverAll();
}

std::string ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const EWaveMixError& error) {
    return error.what();
  }
  // An empty string means the operation raised no EWaveMixError.
  return "";
}

int FreeNodeCount() {
  int count = 0;
  // The walk stops after kNodeCount + 1 steps, so a free list that loops back on itself still
  // ends, and the result shows it.
  for (PlayNode* node = engine.freeNodes; node != nullptr && count <= kNodeCount; node = node->next) ++count;
  return count;
}

void RequestPlay(HMixSession session, int32_t channel, LoadedWave* wave, wavemix::WindowHandle notify,
                 uint32_t flags, uint16_t loops) {
  PlayRequest request;
  request.hMixSession = session;
  request.channel = channel;
  request.wave = wave;
  request.notifyWnd = notify;
  request.flags = flags;
  request.loops = loops;
  WaveMixPlay(&request);
}
