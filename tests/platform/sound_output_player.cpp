// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Plays a loud square wave on one output of the SDL2 wave-output back-end for a while, the way
// the mixer feeds it: three blocks of 2048 bytes kept at the device, each written again once it
// comes back done. For the tests on real sound servers, which record what reaches each output.
// At the end it resets the device and checks that every block came back done.
//   sound_output_player <device number> <seconds>
// Exits 0 when every block came back, 1 when one is still held, 2 on a usage or open error.

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_sdl.h"

namespace {

constexpr wavemix::PcmWaveFormat kMono11025{wavemix::WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};
constexpr std::size_t kBlockBytes = 2048;

struct Block {
  std::array<uint8_t, kBlockBytes> samples{};
  wavemix::WaveHeader header;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <device number> <seconds>\n", argv[0]);
    return 2;
  }
  const int deviceId = std::atoi(argv[1]);
  const auto playFor = std::chrono::milliseconds(static_cast<long>(std::atof(argv[2]) * 1000));

  wavemix::AskSoundServerBuffer();
  wavemix::SdlWaveOutBackend backend;
  wavemix::QueuedNoticeWindows windows;
  std::array<Block, 3> blocks;
  std::unique_ptr<wavemix::WaveOut> device;
  bool playing = true;
  unsigned written = 0;
  auto writeDone = [&] {
    for (Block& block : blocks) {
      if (!playing || (block.header.dwFlags & wavemix::WHDR_DONE) == 0) continue;
      if (device->write(block.header) == wavemix::WAVE_OK) ++written;
    }
  };
  const wavemix::WindowHandle window = windows.create([&](uint32_t message, uintptr_t, uintptr_t) {
    if (message == wavemix::MM_WOM_DONE) writeDone();
  });
  if (backend.open(device, deviceId, kMono11025, windows, window) != wavemix::WAVE_OK) {
    std::fprintf(stderr, "cannot open device %d\n", deviceId);
    return 2;
  }
  for (Block& block : blocks) {
    // 11025 / 24: about 459 Hz, from 28 to 228.
    for (std::size_t i = 0; i < kBlockBytes; ++i) block.samples[i] = (i / 12) % 2 ? 228 : 28;
    block.header.lpData = block.samples.data();
    block.header.dwBufferLength = kBlockBytes;
    device->prepareHeader(block.header);
    block.header.dwFlags |= wavemix::WHDR_DONE;
  }
  writeDone();

  const auto end = std::chrono::steady_clock::now() + playFor;
  while (std::chrono::steady_clock::now() < end) {
    windows.deliverAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  playing = false;
  device->reset();
  windows.deliverAll();
  int held = 0;
  for (Block& block : blocks) {
    if ((block.header.dwFlags & wavemix::WHDR_DONE) == 0 ||
        device->unprepareHeader(block.header) != wavemix::WAVE_OK) {
      ++held;
    }
  }
  std::printf("%u blocks written, %d still held\n", written, held);
  return held == 0 ? 0 : 1;
}
