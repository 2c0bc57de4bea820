// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The mixer across the loss of its device's output: the device goes on taking blocks and plays
// them into nothing at the same pace until the output is back. Every block still comes back and
// is reclaimed, every end-of-play notice is posted once, no node or block is left behind, and
// what is heard after the return is the stream from where it has got to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/case_label.h"
#include "engine.h"
#include "support/session_harness.h"

using namespace wavemix::detail;

namespace {

constexpr const char* kDevicePosition = "[default]\nGoodWavePos=1\n";

std::vector<uint8_t> Ramp(int32_t length, uint8_t first) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < length; ++i) bytes.push_back(static_cast<uint8_t>(first + i));
  return bytes;
}

int FreeBlockCount() {
  int count = 0;
  for (MixBlock* block : engine.blocks) count += block != nullptr && block->isFree == 1;
  return count;
}

struct Loss {
  const char* label;
  std::size_t lostAt;   // bytes heard before the loss
  std::size_t lostFor;  // bytes of play time without an output
};

class OutputLossTest : public testing::TestWithParam<Loss> {};

TEST_P(OutputLossTest, KeepsEveryPromiseAcrossTheLoss) {
  const Loss& loss = GetParam();
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  const std::vector<std::vector<uint8_t>> samples = {Ramp(3000, 10), Ramp(5000, 50), Ramp(2500, 90)};
  std::vector<LoadedWave*> waves;
  std::vector<uint8_t> stream;
  // Held until the last request, so that the three are placed back to back from position 0.
  for (const std::vector<uint8_t>& bytes : samples) {
    waves.push_back(harness.NewWave(bytes));
    harness.PlayWave(session, 0, waves.back(), waves.size() < samples.size() ? pfWait : 0, 0, true);
    stream.insert(stream.end(), bytes.begin(), bytes.end() - 1);  // a wave's last byte is never heard
  }

  // The last block ends in silence.
  stream.resize((stream.size() + 2047) / 2048 * 2048, 128);

  harness.Play(loss.lostAt);
  harness.Device().loseOutput();
  harness.Play(loss.lostFor);
  const std::size_t lost = harness.Device().playedIntoNothing();
  EXPECT_EQ(lost, std::min(loss.lostFor, stream.size() - loss.lostAt));
  harness.Device().regainOutput();
  harness.Play(20000);

  // Each end-of-play notice once, in order, whether its wave ended before, during or after the loss.
  std::vector<SessionHarness::EndOfPlay> expected;
  for (LoadedWave* wave : waves) expected.push_back({wavemix::MM_WOM_DONE, 0, wave});
  EXPECT_EQ(harness.endOfPlay, expected);
  EXPECT_EQ(harness.Device().queuedBlocks(), 0u);
  EXPECT_EQ(FreeBlockCount(), kBlockCount);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);

  // Heard: the stream up to the loss, then on from where it had got to when the output came back.
  std::vector<uint8_t> heard(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(loss.lostAt));
  heard.insert(heard.end(), stream.begin() + static_cast<std::ptrdiff_t>(loss.lostAt + lost), stream.end());
  const std::vector<uint8_t>& played = harness.Device().played();
  ASSERT_GE(played.size(), heard.size());
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), played.begin()));
  EXPECT_EQ(played.size(), heard.size());

  // A wave asked for after the return is heard in full.
  const std::vector<uint8_t> after = Ramp(1500, 200);
  LoadedWave* last = harness.NewWave(after);
  harness.PlayWave(session, 0, last, 0, 0, true);
  const std::size_t before = played.size();
  harness.Play(10000);
  const std::vector<uint8_t>& now = harness.Device().played();
  const auto start = std::search(now.begin() + static_cast<std::ptrdiff_t>(before), now.end(), after.begin(),
                                 after.end() - 1);
  EXPECT_NE(start, now.end());
  ASSERT_EQ(harness.endOfPlay.size(), 4u);
  EXPECT_EQ(harness.endOfPlay.back().wave, last);

  WaveMixActivate(session, false);
  EXPECT_EQ(harness.backend.untidyCloses(), 0);
}

INSTANTIATE_TEST_SUITE_P(Losses, OutputLossTest,
                         testing::Values(Loss{"before_anything_is_heard", 0, 4000},
                                         Loss{"inside_a_block", 1000, 3000},
                                         Loss{"at_a_block_boundary", 2048, 2048},
                                         Loss{"across_the_end_of_a_wave", 2900, 5200},
                                         Loss{"until_after_everything_played", 4000, 30000}),
                         CaseLabel());

// A request that lands in audio already mixed while the output is lost re-mixes as usual: the
// device returns the held blocks on reset, and the new mix is heard once the output is back.
TEST(OutputLossRemixTest, ARemixDuringTheLossIsHeardAfterIt) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* first = harness.NewWave(Ramp(8000, 10));
  harness.PlayWave(session, 0, first, 0, 0, true);
  harness.Play(1000);
  harness.Device().loseOutput();
  harness.Play(1000);
  const std::vector<uint8_t> flat(3000, 40);
  LoadedWave* second = harness.NewWave(flat);
  harness.PlayWave(session, 1, second, pfHighPriority, 0, true);
  EXPECT_GE(harness.Device().resets(), 1);
  harness.Play(500);
  harness.Device().regainOutput();
  harness.Play(20000);

  ASSERT_EQ(harness.endOfPlay.size(), 2u);
  EXPECT_EQ(harness.endOfPlay[0].wave, second);
  EXPECT_EQ(harness.endOfPlay[1].wave, first);
  EXPECT_EQ(FreeBlockCount(), kBlockCount);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
  // Heard: the first wave to byte 1000; then, from stream position 2500, both waves mixed
  // (the second started at 2000, where the play position stood) until the second ends at 4999;
  // then the first alone to its end.
  const std::vector<uint8_t>& played = harness.Device().played();
  std::vector<uint8_t> heard;
  for (int i = 0; i < 1000; ++i) heard.push_back(static_cast<uint8_t>(10 + i));
  for (int position = 2500; position < 7999; ++position) {
    const int mixed = static_cast<uint8_t>(10 + position) + (position < 4999 ? 40 - 128 : 0);
    heard.push_back(static_cast<uint8_t>(std::clamp(mixed, 0, 255)));
  }
  ASSERT_GE(played.size(), heard.size());
  EXPECT_TRUE(std::equal(heard.begin(), heard.end(), played.begin()));
  WaveMixActivate(session, false);
  EXPECT_EQ(harness.backend.untidyCloses(), 0);
}

}  // namespace
