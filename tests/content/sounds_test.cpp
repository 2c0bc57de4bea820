// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Every sound of the game's table: a RIFF PCM file the mixer accepts, short
// enough for its role, and clean at the default 8-bit mono 11025 Hz output.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <set>

#include "common/offline_conversion.h"
#include "content_paths.h"
#include "riff_wave.h"

namespace {

struct SoundCase {
  const char* file;
  double longest_seconds;  // cues that come with every turn 0.6 s, jingles 1.5 s
};

const SoundCase kSounds[] = {
    {"teki.wav", 0.6}, {"wana.wav", 0.6},  {"takara.wav", 0.6}, {"hi.wav", 0.6},    {"hakken.wav", 0.6},
    {"hp.wav", 0.6},   {"1.wav", 0.6},     {"on.wav", 0.6},     {"start.wav", 1.5}, {"lv.wav", 1.5},
    {"die.wav", 1.5},  {"boss.wav", 1.5},  {"ex.wav", 1.5},     {"vo.wav", 1.5},    {"nakama.wav", 1.5},
    {"toki.wav", 1.5}, {"kelpo.wav", 1.5}, {"store.wav", 1.5},
};

QString PathOf(const char* file) {
  return RuntimeDir() + QStringLiteral("/dat/") + QString::fromLatin1(file);
}

PcmWave Load(const char* file) {
  std::string problem;
  const auto wave = ReadPcmWave(PathOf(file), &problem);
  if (!wave) ADD_FAILURE() << file << ": " << problem;
  return wave.value_or(PcmWave{});
}

void PrintTo(const SoundCase& sound, std::ostream* out) { *out << sound.file; }

class SoundFile : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsPcmInAFormatTheMixerConverts) {
  const PcmWave wave = Load(GetParam().file);
  EXPECT_EQ(wave.format.wFormatTag, 1);
  EXPECT_TRUE(wave.format.nChannels == 1 || wave.format.nChannels == 2);
  EXPECT_TRUE(wave.format.wBitsPerSample == 8 || wave.format.wBitsPerSample == 16);
  EXPECT_TRUE(wave.format.nSamplesPerSec == 11025 || wave.format.nSamplesPerSec == 22050 ||
              wave.format.nSamplesPerSec == 44100);
  EXPECT_EQ(wave.format.nBlockAlign, wave.format.nChannels * wave.format.wBitsPerSample / 8);
  EXPECT_EQ(wave.format.nAvgBytesPerSec, wave.format.nSamplesPerSec * wave.format.nBlockAlign);
  ASSERT_GT(wave.data.size(), 0u);
  EXPECT_EQ(wave.data.size() % wave.format.nBlockAlign, 0u);
}

// Converted by the game's own loader, as the game will play it.
TEST_P(SoundFile, FitsItsRoleAtTheDefaultOutput) {
  OfflineConversion mixer;
  std::vector<uint8_t> out;
  try {
    out = mixer.Convert(PathOf(GetParam().file).toStdString());
  } catch (const EWaveMixError& error) {
    FAIL() << GetParam().file << ": " << error.what();
  }
  ASSERT_GT(out.size(), 100u);
  EXPECT_LE(out.size() / 11025.0, GetParam().longest_seconds);

  int peak = 0;
  for (uint8_t s : out) peak = std::max(peak, std::abs(s - 128));
  EXPECT_LE(peak, 120) << "too close to clipping";
  EXPECT_GE(peak, 60) << "too quiet beside the other cues";

  // No click where the sound starts or stops: from silence, the level rises
  // no faster than a 2 ms ramp to the peak (22 samples at 11025 Hz).
  const int ramp = 22;
  for (int i = 0; i < ramp; ++i) {
    const int allowed = 2 + peak * i / ramp;
    EXPECT_LE(std::abs(out[i] - 128), allowed) << "start, sample " << i;
    EXPECT_LE(std::abs(out[out.size() - 1 - i] - 128), allowed) << "end, sample " << out.size() - 1 - i;
  }

  EXPECT_LT(PowerShareAbove(out, 5000.0), 0.01) << "energy above 5 kHz";
}

INSTANTIATE_TEST_SUITE_P(Table, SoundFile, testing::ValuesIn(kSounds), [](const auto& info) {
  std::string name = info.param.file;
  name = name.substr(0, name.find('.'));
  return name == "1" ? std::string("one") : name;
});

TEST(SoundFormats, UseSeveralStoredFormats) {
  std::set<int> bits, rates, channels;
  for (const SoundCase& sound : kSounds) {
    const PcmWave wave = Load(sound.file);
    bits.insert(wave.format.wBitsPerSample);
    rates.insert(static_cast<int>(wave.format.nSamplesPerSec));
    channels.insert(wave.format.nChannels);
  }
  EXPECT_EQ(bits, (std::set<int>{8, 16}));
  EXPECT_GE(rates.size(), 2u);
  EXPECT_EQ(channels, (std::set<int>{1, 2}));
}

}  // namespace
