// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The mixing kernels behind MixSources, each instruction-set path forced in turn (a path the
// processor lacks is skipped), against the sum computed one byte at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine.h"
#include "mix_kernels.h"

using namespace wavemix::detail;

namespace {

// 128 plus the sum of (byte - 128) over the sources, clipped once.
uint8_t ReferenceByte(const std::vector<const uint8_t*>& sources, int i) {
  int sum = 128;
  for (const uint8_t* source : sources) sum += source[i] - 128;
  return static_cast<uint8_t>(std::clamp(sum, 0, 255));
}

class MixKernelTest : public ::testing::TestWithParam<MixPath> {
 protected:
  void SetUp() override {
    if (!MixPathSupported(GetParam())) GTEST_SKIP() << MixPathName(GetParam()) << " is not available here";
    ForceMixPath(GetParam());
  }
  void TearDown() override { UnforceMixPath(); }
};

TEST_P(MixKernelTest, UniformSourcesAtTheExtremes) {
  constexpr int kLength = 4096 + 7;
  const uint8_t values[] = {0, 1, 127, 128, 129, 254, 255};
  std::mt19937 random(11);
  for (int count = 1; count <= kChannelCount; ++count) {
    // Every source the same extreme value, then random mixtures of the extremes.
    for (int trial = 0; trial < 24; ++trial) {
      std::vector<std::vector<uint8_t>> sources;
      std::vector<const uint8_t*> pointers;
      for (int s = 0; s < count; ++s) {
        const uint8_t value = trial < 7 ? values[trial] : values[random() % 7];
        sources.emplace_back(kLength, value);
      }
      for (const auto& source : sources) pointers.push_back(source.data());
      SCOPED_TRACE(testing::Message() << count << " sources, first " << int(sources[0][0]));
      std::vector<uint8_t> out(kLength, 99);
      MixSources(out.data(), pointers.data(), count, kLength);
      EXPECT_EQ(out, std::vector<uint8_t>(kLength, ReferenceByte(pointers, 0)));
    }
  }
}

// Every length from 0 to 4096, with the count of sources and the misalignment of each source and of
// the output changing from one length to the next; the bytes around the output stay untouched.
TEST_P(MixKernelTest, RandomSourcesOfEveryLengthAndAlignment) {
  constexpr int kMaxLength = 4096;
  constexpr int kSlack = 64;
  std::mt19937 random(29);
  std::vector<std::vector<uint8_t>> sources(kChannelCount, std::vector<uint8_t>(kMaxLength + kSlack));
  for (auto& source : sources) {
    // Mostly near the extremes, so that both clips are met often.
    for (auto& byte : source) byte = static_cast<uint8_t>(random() % 4 ? random() : (random() % 2) * 255);
  }
  std::vector<uint8_t> out(kMaxLength + 2 * kSlack);
  for (int length = 0; length <= kMaxLength; ++length) {
    const int count = 1 + length % kChannelCount;
    std::vector<const uint8_t*> pointers;
    for (int s = 0; s < count; ++s) pointers.push_back(sources[s].data() + (length * (s + 3)) % kSlack);
    const int outStart = kSlack - 1 - length % kSlack / 2;
    std::fill(out.begin(), out.end(), 42);
    MixSources(out.data() + outStart, pointers.data(), count, length);
    bool same = true;
    for (int i = 0; i < length && same; ++i) same = out[outStart + i] == ReferenceByte(pointers, i);
    ASSERT_TRUE(same) << count << " sources, " << length << " bytes";
    ASSERT_TRUE(std::all_of(out.begin(), out.begin() + outStart, [](uint8_t b) { return b == 42; }));
    ASSERT_TRUE(std::all_of(out.begin() + outStart + length, out.end(), [](uint8_t b) { return b == 42; }));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, MixKernelTest,
                         ::testing::Values(MixPath::kPortable, MixPath::kSse2, MixPath::kAvx2, MixPath::kAvx512bw),
                         [](const testing::TestParamInfo<MixPath>& info) {
                           switch (info.param) {
                             case MixPath::kSse2:
                               return "Sse2";
                             case MixPath::kAvx2:
                               return "Avx2";
                             case MixPath::kAvx512bw:
                               return "Avx512bw";
                             case MixPath::kPortable:
                               break;
                           }
                           return "Portable";
                         });

TEST(MixPathTest, UnforcingChoosesTheWidestPathTheProcessorHas) {
  ForceMixPath(MixPath::kPortable);
  UnforceMixPath();
  MixPath widest = MixPath::kPortable;
  for (MixPath path : {MixPath::kSse2, MixPath::kAvx2, MixPath::kAvx512bw}) {
    if (MixPathSupported(path)) widest = path;
  }
  EXPECT_EQ(ActiveMixPath(), widest);
}

}  // namespace
