// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/case_label.h"
#include "engine.h"
#include "support/reference_mix.h"
#include "support/session_harness.h"

using namespace wavemix::detail;

namespace {

// Settings text passed to StartActive by the placement tests; the positions those tests expect are
// taken with these settings.
constexpr const char* kDevicePosition = "[default]\nGoodWavePos=1\n";

// Walks a channel's singly linked queue from its head through next and returns the nodes in play
// order; an empty channel (null head) gives an empty vector.
std::vector<PlayNode*> Queue(const MixerSession& session, int channel) {
  std::vector<PlayNode*> nodes;
  for (PlayNode* node = session.channels[channel]; node != nullptr; node = node->next) nodes.push_back(node);
  return nodes;
}

// The held requests form a ring in which pending is the newest and pending->next the oldest, so
// the count starts at 1 for pending itself and walks until it comes back round; a null pending
// means nothing is held.
int PendingCount(const MixerSession& session) {
  if (session.pending == nullptr) return 0;
  int count = 1;
  for (PlayNode* node = session.pending->next; node != session.pending; node = node->next) ++count;
  return count;
}

// ---- Opening channels ---------------------------------------------------------------------------

struct OpenCase {
  int32_t number;
  int32_t mode;
  const char* message;
};

// The session is only initialised, not activated, and channel 1 is opened first so that a second
// open of it can be refused.
TEST(ChannelOpenTest, RefusesBadNumbersAndModesBeforeAnyChange) {
  SessionHarness harness;
  HMixSession session = WaveMixInit();
  WaveMixChannelOpen(session, 1, ocSingle);
  // Numbers 8 and -1 fall outside the channels; an ocCount of 0 or 9 is not a valid number of
  // channels; modes 3 and -1 are refused with two differently worded messages.
  const OpenCase cases[] = {
      {8, ocSingle, "Invalid channel number"},
      {-1, ocSingle, "Invalid channel number"},
      {0, ocCount, "Invalid number of channels"},
      {9, ocCount, "Invalid number of channels"},
      {0, 3, "Invalid Flags"},
      {0, -1, "Invalid flag"},
      {1, ocSingle, "The channel has already been opened"},
  };
  for (const OpenCase& c : cases) {
    EXPECT_EQ(ErrorOf([&] { WaveMixChannelOpen(session, c.number, c.mode); }), c.message)
        << c.number << " / " << c.mode;
  }
  // Still 1, so none of the refused calls opened anything.
  EXPECT_EQ(session->openChannels, 1);
  EXPECT_EQ(ErrorOf([] { WaveMixChannelOpen(nullptr, 0, ocAll); }), "Invalid Session handle");
}

// Closing with fcAll closes every channel. ocCount 3 must then open channels 0 to 2, leave channel
// 1's queue in place and leave channel 3 closed.
TEST(ChannelOpenTest, CountOpensTheClosedOnesOnly) {
  SessionHarness harness;
  HMixSession session = harness.StartActive();
  WaveMixChannelClose(session, 0, fcAll);
  WaveMixChannelOpen(session, 1, ocSingle);
  harness.PlayWave(session, 1, harness.NewRamp(100000, 0));
  PlayNode* queued = session->channels[1];
  WaveMixChannelOpen(session, 3, ocCount);
  EXPECT_EQ(session->openChannels, 3);
  // An open channel with nothing queued has a null head; a closed one is told apart by IsClosed.
  EXPECT_EQ(session->channels[0], nullptr);
  EXPECT_EQ(session->channels[1], queued);
  EXPECT_EQ(session->channels[2], nullptr);
  EXPECT_TRUE(IsClosed(session->channels[3]));
  // ocAll ignores the channel number, opens the rest and still keeps channel 1's queue.
  WaveMixChannelOpen(session, 0, ocAll);
  EXPECT_EQ(session->openChannels, kChannelCount);
  EXPECT_EQ(session->channels[1], queued);
}

// ---- Play requests: checks ----------------------------------------------------------------------

TEST(PlayTest, EachCheckHasItsMessage) {
  // WaveMixInit alone, so the device check can be reached before WaveMixActivate.
  SessionHarness harness;
  HMixSession session = WaveMixInit();
  LoadedWave* wave = harness.NewRamp(100, 0);
  auto play = [&](int32_t channel, LoadedWave* w, uint32_t flags = 0) {
    return ErrorOf([&] { harness.PlayWave(session, channel, w, flags); });
  };
  // The checks run in this order: null request, session handle (a default PlayRequest names no
  // session), null wave, device, any open channel, channel range, and only then is the request
  // counted and the channel's own state checked.
  EXPECT_EQ(ErrorOf([] { WaveMixPlay(nullptr); }), "nil parameters pointer passed to WaveMixPlay");
  PlayRequest foreign;
  EXPECT_EQ(ErrorOf([&] { WaveMixPlay(&foreign); }), "Invalid Session handle");
  EXPECT_EQ(play(0, nullptr), "nil wave pointer passed to WaveMixPlay!");
  EXPECT_EQ(play(0, wave), "Wave device not allocated, call WaveMixActivate(hMixSession,TRUE)");
  WaveMixActivate(session, true);
  EXPECT_EQ(play(0, wave), "You must open a channel before you can play a wave");
  WaveMixChannelOpen(session, 0, ocSingle);
  EXPECT_EQ(play(8, wave), "Invalid channel number");
  EXPECT_EQ(play(-1, wave), "Invalid channel number");
  EXPECT_EQ(session->playCount, 0);  // refused before anything changes

  EXPECT_EQ(play(5, wave), "The specified channel was not open");
  // The refused request on closed channel 5 still raises playCount to 1 and stamps lastUse[5] with
  // it, yet no node leaves the pool.
  EXPECT_EQ(session->playCount, 1);  // counted before the channel check
  EXPECT_EQ(session->lastUse[5], 1);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);

  // Each pfWait request holds a node, so kNodeCount of them empty the pool and the next request
  // finds no node.
  for (int i = 0; i < kNodeCount; ++i) ASSERT_EQ(play(0, wave, pfWait), "");
  EXPECT_EQ(play(0, wave), "Not enough memory");
  // kNodeCount held plays plus the two refused after counting: the closed channel and the
  // out-of-memory one.
  EXPECT_EQ(session->playCount, kNodeCount + 2);
  EXPECT_EQ(PendingCount(*session), kNodeCount);

  // Held requests go back to the pool when the session ends.
  WaveMixEndSession(session);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
}

// ---- Play requests: placement -------------------------------------------------------------------

TEST(PlayTest, SecondRequestQueuesBehindThePlayingWaveWithoutRemix) {
  // 3000 bytes mix into two 2048-byte blocks, leaving mixPos at 4096.
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(3000, 0));
  ASSERT_EQ(session->mixPos, 4096);
  // Requests behind a busy wave start at the larger of mixPos and the previous endPos. 1000 bytes
  // from 4096 end at 4096 + 1000 - 1 = 5095.
  harness.PlayWave(session, 0, harness.NewRamp(1000, 50));
  harness.PlayWave(session, 0, harness.NewRamp(6000, 0));
  std::vector<PlayNode*> queue = Queue(*session, 0);
  ASSERT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue[1]->startPos, 4096);  // the larger of mixPos and 2999
  EXPECT_EQ(queue[1]->endPos, 5095);
  // Here mixPos has already moved to 6144, one block further.
  EXPECT_EQ(queue[2]->startPos, 6144);  // the larger of mixPos and 5095
  wavemix::MemoryWaveOut& device = harness.Device();
  // Both queued waves start at or after mixPos, so no block already at the device is rewritten.
  EXPECT_EQ(device.writes().size(), 3u);  // the third block only, written behind the first two
  EXPECT_EQ(std::vector<uint8_t>(device.received().begin() + 4096, device.received().end()),
            ReferenceBlock(*session, 4096, 2048));
}

// The 100000-byte wave fills the three blocks up to 6144, and 500 bytes are then played.
TEST(PlayTest, IdleChannelStartsAtMixPosBehindQueuedAudio) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(100000, 0));
  harness.Play(500);
  harness.PlayWave(session, 3, harness.NewRamp(100, 0));
  // An idle channel starts at mixPos, not at the play position of 500, so nothing is re-mixed and
  // no write is added.
  EXPECT_EQ(session->channels[3]->startPos, 6144);
  EXPECT_EQ(harness.Device().writes().size(), 3u);
}

// Two requests in a row on two idle channels: the first fills every free block ahead, so the
// second starts behind them (3 blocks of 2048 bytes: about 0.56 s at 11025 Hz) unless the first
// is held or the second asks for the play position.
struct TwoPlaysCase {
  // Names the instance.
  const char* label;
  uint32_t firstFlags;
  uint32_t secondFlags;
  // Where channel 1's wave is expected to begin: 6144 behind the three filled blocks, or 0 when
  // the first is held by pfWait or the second asks for pfHighPriority.
  int32_t secondStart;
};

const TwoPlaysCase kTwoPlaysCases[] = {
    {"Plain", 0, 0, 3 * 2048},
    {"FirstHeld", pfWait, 0, 0},
    {"SecondHighPriority", 0, pfHighPriority, 0},
};

class TwoPlaysTest : public testing::TestWithParam<TwoPlaysCase> {};

TEST_P(TwoPlaysTest, SecondStartsBehindTheFilledBlocksUnlessHeldOrUrgent) {
  const TwoPlaysCase& c = GetParam();
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewWave(std::vector<uint8_t>(20000, 150)), c.firstFlags);
  harness.PlayWave(session, 1, harness.NewWave(std::vector<uint8_t>(20000, 140)), c.secondFlags);
  ASSERT_NE(session->channels[0], nullptr);
  ASSERT_NE(session->channels[1], nullptr);
  EXPECT_EQ(session->channels[0]->startPos, 0);
  EXPECT_EQ(session->channels[1]->startPos, c.secondStart);
  // Four blocks, so at least one full block after the latest expected start of 6144.
  harness.Play(4 * 2048);
  const std::vector<uint8_t>& played = harness.Device().played();
  ASSERT_EQ(played.size(), 4u * 2048);
  // 150 alone, then 150 + 140 - 128 once the second has started.
  const auto second = played.begin() + c.secondStart;
  EXPECT_TRUE(std::all_of(played.begin(), second, [](uint8_t b) { return b == 150; }));
  EXPECT_TRUE(std::all_of(second, played.end(), [](uint8_t b) { return b == 162; }));
}

INSTANTIATE_TEST_SUITE_P(Table, TwoPlaysTest, testing::ValuesIn(kTwoPlaysCases), CaseLabel());

// Channel 0 holds a long wave and a short one queued behind it, three blocks are at the device,
// and 500 bytes have been played.
TEST(PlayTest, ClearQueueRemixesWheneverBlocksAreAtTheDevice) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(100000, 0));
  harness.PlayWave(session, 0, harness.NewRamp(100, 0));
  harness.Play(500);
  LoadedWave* replacement = harness.NewWave(std::vector<uint8_t>(3000, 30));
  // pfClearQueue drops both queued nodes, and the replacement takes their channel alone.
  harness.PlayWave(session, 0, replacement, pfClearQueue);
  ASSERT_EQ(Queue(*session, 0).size(), 1u);
  EXPECT_EQ(session->channels[0]->startPos, 6144);  // the old mixPos
  // Only the replacement's node is out of the pool, so both dropped nodes came back.
  EXPECT_EQ(FreeNodeCount(), kNodeCount - 1);
  // Re-mixed although the start equals mixPos, from the play position: the dropped queue falls
  // silent at once and the replacement comes in at its own start.
  wavemix::MemoryWaveOut& device = harness.Device();
  // Three original writes plus three re-mixed blocks covering 500 up to 6644.
  ASSERT_EQ(device.writes().size(), 6u);
  auto remixed = device.received().begin() + 3 * 2048;
  // The re-mixed data begins at index 6144 in received(). The 6144 - 500 = 5644 bytes before the
  // replacement's start are silence (128), then 500 bytes of its value 30 complete the third
  // block.
  EXPECT_EQ(std::vector<uint8_t>(remixed, remixed + (6144 - 500)), std::vector<uint8_t>(6144 - 500, 128));
  EXPECT_EQ(std::vector<uint8_t>(remixed + (6144 - 500), device.received().end()),
            std::vector<uint8_t>(500, 30));
}

// With no block yet at the device, a cleared queue is mixed straight into the first block from 0
// and the device is not paused for it.
TEST(PlayTest, ClearQueueWithNothingAtTheDeviceFillsDirectly) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(100, 0), pfClearQueue);
  EXPECT_EQ(session->channels[0]->startPos, 0);
  EXPECT_EQ(harness.Device().writes().size(), 1u);
  EXPECT_FALSE(harness.Device().paused());
}

TEST(PlayTest, EndPositions) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  // A 5001-byte wave runs from 0 to endPos 5000.
  harness.PlayWave(session, 0, harness.NewRamp(5001, 0));
  // The channel is busy, so even pfHighPriority queues behind it and starts at the previous endPos
  // of 5000. Two loops give three passes: 5000 + 3 * 1000 - 1 = 7999.
  harness.PlayWave(session, 0, harness.NewRamp(1000, 0), pfHighPriority, 2);
  EXPECT_EQ(Queue(*session, 0)[1]->startPos, 5000);
  EXPECT_EQ(Queue(*session, 0)[1]->endPos, 7999);

  // kLoopForever sets endPos to kNever, and anything queued behind inherits kNever as both start
  // and end.
  harness.PlayWave(session, 1, harness.NewRamp(10, 0), 0, wavemix::kLoopForever);
  harness.PlayWave(session, 1, harness.NewRamp(10, 0));
  EXPECT_EQ(Queue(*session, 1)[0]->endPos, wavemix::kNever);
  EXPECT_EQ(Queue(*session, 1)[1]->startPos, wavemix::kNever);  // never sounds
  EXPECT_EQ(Queue(*session, 1)[1]->endPos, wavemix::kNever);

  // 65535 passes of 40000 bytes end beyond the largest position: never.
  harness.PlayWave(session, 2, harness.NewRamp(40000, 0), 0, 65534);
  EXPECT_EQ(Queue(*session, 2)[0]->endPos, wavemix::kNever);
}

TEST(PlayTest, HeldRequestsArePlacedOldestFirstWithTheFourth) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  // Channel 7 fills three blocks (mixPos 6144), and 700 bytes are played.
  harness.PlayWave(session, 7, harness.NewRamp(100000, 0));
  harness.Play(700);
  std::vector<LoadedWave*> waves;
  for (int i = 0; i < 4; ++i) waves.push_back(harness.NewRamp(1000, static_cast<uint8_t>(i)));
  harness.PlayWave(session, 1, waves[0], pfWait);
  harness.PlayWave(session, 2, waves[1], pfWait | pfHighPriority);
  harness.PlayWave(session, 1, waves[2], pfWait);
  // pfWait requests are held in the pending ring and not placed on their channels yet.
  EXPECT_EQ(session->channels[1], nullptr);
  EXPECT_EQ(session->channels[2], nullptr);
  ASSERT_EQ(PendingCount(*session), 3);
  EXPECT_EQ(session->pending->wave, waves[2]);        // newest
  EXPECT_EQ(session->pending->next->wave, waves[0]);  // oldest

  // The first request without pfWait places every held one, oldest first, before its own.
  harness.PlayWave(session, 3, waves[3]);
  EXPECT_EQ(session->pending, nullptr);
  std::vector<PlayNode*> one = Queue(*session, 1);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0]->wave, waves[0]);
  EXPECT_EQ(one[0]->startPos, 6144);
  EXPECT_EQ(one[1]->wave, waves[2]);
  // waves[2] follows waves[0] on channel 1 at its endPos: 6144 + 1000 - 1.
  EXPECT_EQ(one[1]->startPos, 6144 + 999);
  // The high-priority one starts at the play position, so the blocks are re-mixed from there.
  EXPECT_EQ(session->channels[2]->startPos, 700);
  // Three writes for channel 7 and three for the re-mix from 700.
  EXPECT_EQ(session->channels[3]->startPos, 6144);
  EXPECT_EQ(harness.Device().writes().size(), 6u);
}

// Held requests on channels 1 and 4 use kept, on channel 3 unloaded, and on channel 2 kept until
// that channel closes.
TEST(PlayTest, HeldRequestIsDroppedWhenItsChannelClosesOrItsWaveIsUnloaded) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* kept = harness.NewRamp(100, 0);
  LoadedWave* unloaded = harness.NewRamp(100, 0);
  harness.PlayWave(session, 1, kept, pfWait);
  harness.PlayWave(session, 2, kept, pfWait);
  harness.PlayWave(session, 3, unloaded, pfWait);
  harness.PlayWave(session, 4, kept, pfWait);
  WaveMixChannelClose(session, 2, 0);
  harness.Unload(session, unloaded);
  // Closing channel 2 and unloading the wave of channel 3 each drop one held request and return
  // its node.
  EXPECT_EQ(PendingCount(*session), 2);
  EXPECT_EQ(FreeNodeCount(), kNodeCount - 2);

  // Reopening channel 2 does not bring its dropped request back.
  WaveMixChannelOpen(session, 2, ocSingle);
  harness.PlayWave(session, 5, kept);
  EXPECT_NE(session->channels[1], nullptr);
  EXPECT_EQ(session->channels[2], nullptr);
  EXPECT_EQ(session->channels[3], nullptr);
  EXPECT_NE(session->channels[4], nullptr);
  EXPECT_NE(session->channels[5], nullptr);
  // Nodes for channels 1, 4 and 5 only.
  EXPECT_EQ(FreeNodeCount(), kNodeCount - 3);
}

// ---- Least used ---------------------------------------------------------------------------------

struct LeastUsedCase {
  const char* label;
  // Only the first four entries of each array are given; the rest are zero, so those channels stay
  // closed and are never candidates.
  bool open[kChannelCount];
  bool busy[kChannelCount];
  int32_t lastUse[kChannelCount];
  // The expected choice follows this rule: the scan starts at the first open channel and moves to
  // any later open channel used strictly earlier (a tie keeps the lower number). Once the
  // candidate is idle, it is kept. In "idle but not older", channel 2 is idle but used at 7, later
  // than channel 0's 3.
  int32_t chosen;
};

const LeastUsedCase kLeastUsedCases[] = {
    {"idle channel 0", {1, 1, 1, 1}, {0, 1, 1, 1}, {9, 4, 7, 4}, 0},
    {"all busy: oldest, lower number on a tie", {1, 1, 1, 1}, {1, 1, 1, 1}, {9, 4, 7, 4}, 1},
    {"idle candidate wins", {1, 1, 1, 1}, {1, 0, 1, 1}, {9, 4, 7, 2}, 1},
    {"idle but not older", {1, 1, 1, 1}, {1, 1, 0, 1}, {3, 4, 7, 5}, 0},
    {"closed channel 0 is never chosen", {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 5, 3}, 3},
    {"first open channel idle", {0, 0, 1, 1}, {0, 0, 0, 1}, {0, 0, 5, 3}, 2},
};

class LeastUsedTest : public testing::TestWithParam<LeastUsedCase> {};

TEST_P(LeastUsedTest, ChoosesAndWritesTheChannelBack) {
  const LeastUsedCase& c = GetParam();
  SessionHarness harness;
  HMixSession session = harness.StartActive();
  // All channels are closed first, so only the table's open channels take part.
  WaveMixChannelClose(session, 0, fcAll);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    if (!c.open[channel]) continue;
    WaveMixChannelOpen(session, channel, ocSingle);
    if (c.busy[channel]) harness.PlayWave(session, channel, harness.NewRamp(100000, 0));
  }
  // Overwrites the stamps left by the busy plays, so only the table's values decide.
  std::copy(std::begin(c.lastUse), std::end(c.lastUse), session->lastUse);
  session->playCount = 20;

  PlayRequest request;
  request.hMixSession = session;
  // With pfLeastUsed the given channel is ignored, even an invalid 99.
  request.channel = 99;
  request.wave = harness.NewRamp(10, 0);
  request.flags = pfLeastUsed;
  WaveMixPlay(&request);
  EXPECT_EQ(request.channel, c.chosen);
  // playCount goes from 20 to 21, and that value is stamped on the chosen channel.
  EXPECT_EQ(session->lastUse[c.chosen], 21);
  EXPECT_EQ(Queue(*session, c.chosen).back()->wave, request.wave);
  // The choice is written both into the caller's request and into the copy held by the queued
  // node.
  EXPECT_EQ(Queue(*session, c.chosen).back()->params.channel, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(Table, LeastUsedTest, testing::ValuesIn(kLeastUsedCases), CaseLabel());

// ---- Flush, close, unload, end ------------------------------------------------------------------

TEST(FlushTest, ChecksAndSkips) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  // Three blocks reach the device while channel 0 plays.
  harness.PlayWave(session, 0, harness.NewRamp(100000, 0));
  WaveMixChannelClose(session, 5, 0);
  EXPECT_EQ(ErrorOf([&] { WaveMixChannelFlush(session, 8, 0); }), "Invalid channel number");
  EXPECT_EQ(ErrorOf([&] { WaveMixChannelFlush(session, 5, 0); }), "The specified channel was not open");
  EXPECT_EQ(ErrorOf([&] { WaveMixChannelClose(session, -1, 0); }), "Invalid channel number");
  EXPECT_EQ(ErrorOf([&] { WaveMixChannelClose(session, 5, 0); }), "The specified channel was not open");

  // Nothing queued on the flushed channels: no re-mix, the device keeps its blocks.
  WaveMixChannelFlush(session, 3, 0);
  EXPECT_EQ(harness.Device().writes().size(), 3u);
  EXPECT_EQ(harness.Device().queuedBlocks(), 3u);

  // With fcAll the channel number is not checked, even 99. fcNoRemix empties every queue and
  // returns every node but leaves the mixed blocks at the device.
  WaveMixChannelFlush(session, 99, fcAll | fcNoRemix);
  EXPECT_EQ(session->channels[0], nullptr);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
  EXPECT_EQ(harness.Device().queuedBlocks(), 3u);

  // fcAll closes every channel, and after that no play is accepted.
  WaveMixChannelClose(session, 99, fcAll);
  EXPECT_EQ(session->openChannels, 0);
  for (MixerChannel head : session->channels) EXPECT_TRUE(IsClosed(head));
  EXPECT_EQ(ErrorOf([&] { harness.PlayWave(session, 0, harness.NewRamp(10, 0)); }),
            "You must open a channel before you can play a wave");
}

TEST(UnloadTest, RemovesTheWaveFromEveryQueueAndKeepsTheRest) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* gone = harness.NewRamp(1000, 0);
  LoadedWave* other = harness.NewRamp(1000, 0);
  // Channel 0 queues other, gone, other; channel 4 queues gone, other.
  harness.PlayWave(session, 0, other);
  harness.PlayWave(session, 0, gone);
  harness.PlayWave(session, 0, other);
  harness.PlayWave(session, 4, gone);
  harness.PlayWave(session, 4, other);
  std::vector<PlayNode*> zero = Queue(*session, 0);
  std::vector<PlayNode*> four = Queue(*session, 4);
  std::vector<int32_t> starts = {zero[0]->startPos, zero[2]->startPos, four[1]->startPos};
  // Write count before the unload, to show it adds none.
  std::size_t writes = harness.Device().writes().size();

  EXPECT_EQ(ErrorOf([&] { WaveMixUnloadWave(session, nullptr); }), "The given pointer was not valid");
  harness.Unload(session, gone);
  // Only gone's nodes leave the queues: the others keep their order and their start positions,
  // even where a gap is left.
  EXPECT_EQ(Queue(*session, 0), (std::vector<PlayNode*>{zero[0], zero[2]}));
  EXPECT_EQ(Queue(*session, 4), (std::vector<PlayNode*>{four[1]}));
  EXPECT_EQ((std::vector<int32_t>{zero[0]->startPos, zero[2]->startPos, four[1]->startPos}), starts);
  // Five nodes were used; the two for gone are returned.
  EXPECT_EQ(FreeNodeCount(), kNodeCount - 3);
  EXPECT_EQ(harness.Device().writes().size(), writes);  // no re-mix
}

TEST(EndSessionTest, ReleasesDeviceChannelsAndEveryNode) {
  SessionHarness harness;
  // One play is placed and one is held by pfWait, so both the channel queues and the pending ring
  // must be emptied.
  HMixSession session = harness.StartActive();
  LoadedWave* wave = harness.NewRamp(100000, 0);
  harness.PlayWave(session, 0, wave);
  harness.PlayWave(session, 1, wave, pfWait);
  WaveMixEndSession(session);
  EXPECT_EQ(engine.currentSession, nullptr);
  EXPECT_EQ(engine.deviceOwner, nullptr);
  EXPECT_EQ(harness.backend.openDevice(), nullptr);
  // The harness backend counts no untidy close of the device.
  EXPECT_EQ(harness.backend.untidyCloses(), 0);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
  EXPECT_EQ(harness.windows.windowCount(), 1u);
  // The wave is still the caller's and a new session starts cleanly.
  HMixSession next = harness.StartActive();
  harness.PlayWave(next, 0, wave);
  EXPECT_NE(next->channels[0], nullptr);
}

}  // namespace
