// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/sdl_buffer_size.h"

#include <algorithm>
#include <cstdlib>

#include "wavemix/executable_folder.h"
#include "wavemix/profile.h"

namespace wavemix {
namespace {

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

std::string ExecutableSettingsFile() { return BesideExecutable("WAVEMIX.INI").string(); }

}  // namespace

unsigned SdlBufferFramesAt11025(int setting) {
  if (setting == 0) return kDefaultFramesAt11025;
  const unsigned clamped = std::clamp(setting < 0 ? kFewestFramesAt11025 : static_cast<unsigned>(setting),
                                      kFewestFramesAt11025, kMostFramesAt11025);
  unsigned frames = kFewestFramesAt11025;
  while (frames * 2 <= clamped) frames *= 2;
  return frames;
}

unsigned SettingsSdlBufferFramesAt11025(const std::string& settingsFile) {
  const std::string file = settingsFile.empty() ? ExecutableSettingsFile() : settingsFile;
  return SdlBufferFramesAt11025(ReadProfileInt(file, "default", "SdlBufferFrames", 0));
}

void AskSoundServerBuffer(const std::string& settingsFile) {
  const unsigned frames = SettingsSdlBufferFramesAt11025(settingsFile);
  const unsigned milliseconds = (kServerBufferInSdlBuffers * frames * 1000 + 11024) / 11025;
  setenv("PULSE_LATENCY_MSEC", std::to_string(milliseconds).c_str(), 0);
}

}  // namespace wavemix
