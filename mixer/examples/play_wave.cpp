// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Plays one wave file to its end through the mixer: the smallest complete use of the library.
//   play_wave FILE.wav
#include <chrono>
#include <cstdio>

#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_sdl.h"
#include "wavemix/WaveMix.h"

int main(int argc, char** argv) {
  if (argc != 2) return std::fprintf(stderr, "%s\nusage: play_wave FILE.wav\n", WaveMixVersion()), 2;
  wavemix::SdlWaveOutBackend device;
  wavemix::QueuedNoticeWindows notices;  // our event loop: the main() below delivers its notices
  MixerPlatform mixerPlatform;
  mixerPlatform.waveOut = &device;
  mixerPlatform.windows = &notices;
  WaveMixSetPlatform(mixerPlatform);
  bool finished = false;
  wavemix::WindowHandle listener = notices.create([&](uint32_t, uintptr_t, uintptr_t) { finished = true; });
  try {
    HMixSession session = WaveMixInit();
    WaveMixActivate(session, true);
    WaveMixChannelOpen(session, 0, ocSingle);
    LoadedWave* wave = WaveMixLoadWave(session, argv[1], nullptr, wfFile);
    PlayRequest request;
    request.hMixSession = session;
    request.channel = 0;
    request.wave = wave;
    request.notifyWnd = listener;  // told when the wave has been heard to its end
    WaveMixPlay(&request);
    // Sleeps until the device says a block is done (the mixer then refills it) or the wave ends.
    while (!finished) notices.waitAndDeliverOne(std::chrono::milliseconds(100));
    WaveMixUnloadWave(session, wave);
    WaveMixEndSession(session);
  } catch (const EWaveMixError& error) {
    return std::fprintf(stderr, "play_wave: %s\n", error.what()), 1;
  }
  return 0;
}
