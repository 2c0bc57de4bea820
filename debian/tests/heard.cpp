// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Tells what a recording of the game's sound (SDL's disk driver) holds, against the game's waves:
//   heard STREAM FIRST SECOND [CUE...]
// Succeeds when the first sound is FIRST in full, then, after nothing but silence, SECOND in full,
// and when CUEs are named, each later sound is one of them and at least one is heard in full (the
// recording may end inside the last one). Each wave is converted by the installed mixer's loader
// to the game's output format (8-bit mono at 11025 Hz, no settings file); its last byte is never
// heard.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "wavemix/WaveMix.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_memory.h"

namespace {

using Bytes = std::vector<uint8_t>;
constexpr uint8_t kSilence = 128;
constexpr size_t kNowhere = static_cast<size_t>(-1);

struct Cue {
  std::string name;
  Bytes samples;
};

Cue Load(HMixSession session, const std::string& path) {
  LoadedWave* wave = WaveMixLoadWave(session, path.c_str(), nullptr, wfFile);
  Bytes samples(wave->header.lpData, wave->header.lpData + wave->header.dwBufferLength - 1);
  WaveMixUnloadWave(session, wave);
  return Cue{path.substr(path.find_last_of('/') + 1), samples};
}

size_t SoundFrom(const Bytes& stream, size_t at) {
  while (at < stream.size() && stream[at] == kSilence) ++at;
  return at;
}

// Where the cue starts if the sound heard at `at` is this cue (its own leading silence included).
size_t StartOf(const Bytes& stream, size_t at, const Cue& cue, bool mayBeCut) {
  size_t lead = SoundFrom(cue.samples, 0);
  if (lead > at) return kNowhere;
  size_t start = at - lead;
  size_t length = std::min(cue.samples.size(), stream.size() - start);
  if (length < cue.samples.size() && !mayBeCut) return kNowhere;
  return std::equal(cue.samples.begin(), cue.samples.begin() + length, stream.begin() + start) ? start
                                                                                               : kNowhere;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "heard: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: heard STREAM FIRST SECOND [CUE...]");
  std::ifstream in(argv[1], std::ios::binary);
  Bytes stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  wavemix::MemoryWaveOutBackend device;
  wavemix::QueuedNoticeWindows notices;
  MixerPlatform platform;
  platform.waveOut = &device;
  platform.windows = &notices;
  platform.settingsFile = "/nonexistent/WAVEMIX.INI";
  WaveMixSetPlatform(platform);
  HMixSession session = WaveMixInit();
  std::vector<Cue> waves;
  for (int i = 2; i < argc; ++i) waves.push_back(Load(session, argv[i]));
  WaveMixEndSession(session);

  size_t at = SoundFrom(stream, 0);
  for (int i = 0; i < 2; ++i) {
    size_t start = StartOf(stream, at, waves[i], false);
    if (start == kNowhere)
      return Fail("the sound at byte " + std::to_string(at) + " is not " + waves[i].name);
    std::printf("%s heard in full from byte %zu\n", waves[i].name.c_str(), start);
    at = SoundFrom(stream, start + waves[i].samples.size());
  }
  if (argc == 4) return 0;

  int whole = 0;
  while (at < stream.size()) {
    auto cue = std::find_if(waves.begin() + 2, waves.end(),
                            [&](const Cue& c) { return StartOf(stream, at, c, true) != kNowhere; });
    if (cue == waves.end()) return Fail("an unknown or broken sound at byte " + std::to_string(at));
    size_t start = StartOf(stream, at, *cue, true);
    bool full = start + cue->samples.size() <= stream.size();
    std::printf("%s heard %s from byte %zu\n", cue->name.c_str(), full ? "in full" : "until the end", start);
    whole += full;
    at = SoundFrom(stream, start + cue->samples.size());
  }
  return whole > 0 ? 0 : Fail("no cue of the turns was heard in full");
}
