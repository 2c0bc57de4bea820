// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Block mixing: filling blocks from the channel queues, MixSources, the block pool and the
// playing queue. The engine state is set up directly: a session on the heap made current and
// owner of the device, six blocks, and play nodes built by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine.h"
#include "support/reference_mix.h"

using namespace wavemix::detail;

namespace {

// 128 plus the sum of each byte minus 128, clipped once to 0..255, e.g. {200, 100} gives 128 + 72
// - 28 = 172.
uint8_t Mixed(std::initializer_list<int> bytes) {
  int sum = 128;
  for (int byte : bytes) sum += byte - 128;
  return static_cast<uint8_t>(std::clamp(sum, 0, 255));
}

// Records the blocks written to it; refuses them with writeResult when that is not 0.
class RecordingWaveOut final : public wavemix::WaveOut {
 public:
  // Preparing and unpreparing always succeed and do nothing, so only write can fail.
  wavemix::WaveResult prepareHeader(wavemix::WaveHeader&) override { return wavemix::WAVE_OK; }
  wavemix::WaveResult unprepareHeader(wavemix::WaveHeader&) override { return wavemix::WAVE_OK; }
  // A nonzero writeResult is returned without recording, so a refused block never shows in
  // written.
  wavemix::WaveResult write(wavemix::WaveHeader& header) override {
    if (writeResult != wavemix::WAVE_OK) return writeResult;
    written.push_back(&header);
    return wavemix::WAVE_OK;
  }
  wavemix::WaveResult reset() override { return wavemix::WAVE_OK; }
  wavemix::WaveResult pause() override { return wavemix::WAVE_OK; }
  wavemix::WaveResult restart() override { return wavemix::WAVE_OK; }
  // Always reports position 0.
  wavemix::WaveResult positionBytes(uint32_t& bytes) override {
    bytes = 0;
    return wavemix::WAVE_OK;
  }

  std::vector<const wavemix::WaveHeader*> written;
  wavemix::WaveResult writeResult = wavemix::WAVE_OK;
};

class MixingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session_ = std::make_unique<MixerSession>();
    session_->magic = session_->magicEnd = kSessionMagic;
    // kClosedChannel marks a closed channel; nullptr means open with nothing queued, as the tests
    // that open channel 3 by setting it to nullptr rely on.
    for (auto& channel : session_->channels) channel = kClosedChannel;
    // Mono 8-bit, so one byte is one sample and a mix position counts bytes.
    session_->format = {wavemix::WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};
    session_->blockLen = 2048;
    // TakeBlock takes only from the first blockCount blocks, three here.
    session_->blockCount = 3;
    auto device = std::make_unique<RecordingWaveOut>();
    // The session owns the device; device_ is kept so tests can read written and set writeResult.
    device_ = device.get();
    session_->waveOut = std::move(device);
    for (int i = 0; i < kBlockCount; ++i) {
      blocks_[i] = std::make_unique<MixBlock>();
      // The fixture owns the blocks and the engine holds raw pointers to them, so TearDown must
      // clear those pointers.
      engine.blocks[i] = blocks_[i].get();
    }
    engine.currentSession = session_.get();
    engine.deviceOwner = session_.get();
    engine.playingHead = engine.playingTail = nullptr;
    // Counts alarms so tests can check that a misuse sounded exactly once.
    engine.platform.alarm = [this] { ++alarms_; };
  }

  // Clears the engine's global pointers before the fixture's session and blocks are destroyed;
  // tests that loop call TearDown and SetUp to begin each case afresh.
  void TearDown() override {
    engine.currentSession = nullptr;
    engine.deviceOwner = nullptr;
    std::fill(std::begin(engine.blocks), std::end(engine.blocks), nullptr);
    engine.playingHead = engine.playingTail = nullptr;
    engine.platform = {};
  }

  // A deque keeps earlier elements in place on emplace_back, so node.samples and the references
  // returned here stay valid as more waves are added.
  const std::vector<uint8_t>& Wave(std::vector<uint8_t> bytes) {
    return waves_.emplace_back(std::move(bytes));
  }

  // Appends a node for `wave` to the channel's queue, opening the channel if it is closed.
  PlayNode& Queue(int channel, const std::vector<uint8_t>& wave, int32_t startPos, uint16_t loops) {
    PlayNode& node = nodes_.emplace_back();
    node.params.channel = channel;
    node.params.loops = loops;
    node.length = static_cast<int32_t>(wave.size());
    node.startPos = startPos;
    // In 64 bits so a long wave with many loops cannot overflow, e.g. 1000 bytes at 500 looped
    // once: 500 + 2 * 1000 - 1 = 2499.
    const int64_t end = int64_t{startPos} + (int64_t{loops} + 1) * node.length - 1;
    // Endless loops end at kNever; a finite end past kNever is clamped to it.
    node.endPos = loops == wavemix::kLoopForever ? wavemix::kNever : static_cast<int32_t>(std::min<int64_t>(end, wavemix::kNever));
    node.samples = wave.data();
    MixerChannel& head = session_->channels[channel];
    // The closed marker is replaced by nullptr first, so it is never followed as if it were a
    // node.
    if (IsClosed(head)) head = nullptr;
    if (!head) {
      head = &node;
    } else {
      // Walks to the last node so nodes play in the order they were queued.
      PlayNode* tail = head;
      while (tail->next) tail = tail->next;
      tail->next = &node;
    }
    return node;
  }

  // Copies the whole block, blockLen bytes, whatever was mixed into it.
  std::vector<uint8_t> Bytes(const MixBlock& block) const {
    return {block.samples, block.samples + session_->blockLen};
  }

  std::unique_ptr<MixerSession> session_;
  RecordingWaveOut* device_ = nullptr;
  std::unique_ptr<MixBlock> blocks_[kBlockCount];
  std::deque<PlayNode> nodes_;
  std::deque<std::vector<uint8_t>> waves_;
  int alarms_ = 0;
};

// Bytes wrap modulo 256, so patterns longer than 256 bytes repeat.
std::vector<uint8_t> Pattern(int length, int multiplier, int offset) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i * multiplier + offset);
  return bytes;
}

// ---- FillBlock ----------------------------------------------------------------------------------

TEST_F(MixingTest, WorkedExampleByteForByte) {
  const auto& a = Wave(Pattern(3000, 7, 3));
  const auto& b = Wave(Pattern(1000, 13, 101));
  Queue(0, a, 0, 0);
  Queue(1, b, 500, 1);
  ASSERT_EQ(nodes_[0].endPos, 2999);
  ASSERT_EQ(nodes_[1].endPos, 2499);

  std::vector<uint8_t> expected(4096);
  // Positions from a node's start up to but not including its end sound, so a plays 0..2998, b's
  // two passes cover 500..1499 and 1500..2498, and 2999 onward is silence at 128.
  for (int p = 0; p < 4096; ++p) {
    if (p < 500) {
      expected[p] = a[p];
    } else if (p < 1500) {
      expected[p] = Mixed({a[p], b[p - 500]});
    } else if (p < 2499) {
      expected[p] = Mixed({a[p], b[p - 1500]});
    } else if (p < 2999) {
      expected[p] = a[p];
    } else {
      expected[p] = 128;
    }
  }

  MixBlock& first = *engine.blocks[0];
  MixBlock& second = *engine.blocks[1];
  // With false the block is only filled and not sent; FillBlock stamps it with the current mixPos
  // and advances mixPos by blockLen.
  ASSERT_TRUE(FillBlock(&first, false));
  EXPECT_EQ(first.startPos, 0);
  EXPECT_EQ(session_->mixPos, 2048);
  ASSERT_TRUE(FillBlock(&second, false));
  EXPECT_EQ(second.startPos, 2048);
  EXPECT_EQ(session_->mixPos, 4096);
  EXPECT_EQ(Bytes(first), std::vector<uint8_t>(expected.begin(), expected.begin() + 2048));
  EXPECT_EQ(Bytes(second), std::vector<uint8_t>(expected.begin() + 2048, expected.end()));

  // Every end is at or below 4096, so there is nothing left to sound: no fill, and mixPos stays.
  EXPECT_FALSE(FillBlock(engine.blocks[2], false));
  EXPECT_EQ(session_->mixPos, 4096);
}

TEST_F(MixingTest, NullBlockIsNotFilled) {
  Queue(0, Wave(Pattern(100, 1, 0)), 0, 0);
  // Something is queued, yet a null block is refused without advancing mixPos.
  EXPECT_FALSE(FillBlock(nullptr, true));
  EXPECT_EQ(session_->mixPos, 0);
}

TEST_F(MixingTest, NothingToPlayReleasesTheBlockWhenWriting) {
  struct Case {
    const char* name;
    bool openChannel;
    int32_t nodeEnd;  // -1: no node
  };
  const Case cases[] = {
      {"every channel closed", false, -1},
      {"open channel with nothing queued", true, -1},
      {"node ending at mixPos", true, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    session_->mixPos = 5000;
    if (c.openChannel) session_->channels[3] = nullptr;
    if (c.nodeEnd >= 0) {
      // 3001 bytes from 2000 end at 5000, exactly mixPos, so the node has nothing left to sound.
      PlayNode& node = Queue(3, Wave(Pattern(3001, 1, 0)), 2000, 0);
      ASSERT_EQ(node.endPos, c.nodeEnd);
    }
    MixBlock* block = TakeBlock();
    ASSERT_NE(block, nullptr);
    // Writing with nothing to play gives the block back to the pool instead of queueing or writing
    // it.
    EXPECT_FALSE(FillBlock(block, true));
    EXPECT_EQ(block->isFree, 1);
    EXPECT_EQ(engine.playingHead, nullptr);
    EXPECT_TRUE(device_->written.empty());
    EXPECT_EQ(session_->mixPos, 5000);
  }
}

TEST_F(MixingTest, NodeStartingAfterTheBlockGivesSilence) {
  // It starts at 2148, past the 2048-byte block, so the block is silence, yet FillBlock still
  // returns true and advances since the node sounds later.
  Queue(2, Wave(Pattern(500, 3, 1)), 2048 + 100, 0);
  MixBlock& block = *engine.blocks[0];
  ASSERT_TRUE(FillBlock(&block, false));
  EXPECT_EQ(Bytes(block), std::vector<uint8_t>(2048, 128));
  EXPECT_EQ(session_->mixPos, 2048);
}

TEST_F(MixingTest, SingleByteNodeWithoutLoopsNeverSounds) {
  // Its end equals its start, so the node queued right behind it takes over at that position.
  Queue(0, Wave({7}), 100, 0);
  const auto& behind = Wave(Pattern(50, 5, 9));
  Queue(0, behind, 100, 0);
  MixBlock& block = *engine.blocks[0];
  ASSERT_TRUE(FillBlock(&block, false));
  std::vector<uint8_t> expected(2048, 128);
  // The node behind takes over at 100 and, like every node, leaves its last byte unsounded, so 49
  // bytes land at 100..148.
  std::copy(behind.begin(), behind.end() - 1, expected.begin() + 100);
  EXPECT_EQ(Bytes(block), expected);
}

TEST_F(MixingTest, SingleByteNodeAtMixPosIsFinished) {
  Queue(0, Wave({7}), 0, 0);
  // Start and end are both 0, equal to mixPos, so nothing is left and FillBlock returns false.
  EXPECT_FALSE(FillBlock(engine.blocks[0], false));
}

TEST_F(MixingTest, EndlessNodeRepeatsWithoutGap) {
  const auto& wave = Wave(Pattern(301, 11, 5));
  Queue(5, wave, 10, wavemix::kLoopForever);
  // 1000 is not a multiple of 301, so repeats fall inside blocks and across block boundaries.
  session_->blockLen = 1000;
  for (int block = 0; block < 5; ++block) {
    // The same block is reused; each fill takes a new startPos from the advancing mixPos.
    MixBlock& out = *engine.blocks[0];
    ASSERT_TRUE(FillBlock(&out, false));
    for (int i = 0; i < 1000; ++i) {
      const int p = out.startPos + i;
      ASSERT_EQ(out.samples[i], p < 10 ? 128 : wave[(p - 10) % 301]) << "position " << p;
    }
  }
}

TEST_F(MixingTest, NodePlayedOnceReadsOnlyItsWaveWhateverItsEnd) {
  // An end moved past one pass (as a deferred node's end clamped to never) repeats the wave as the
  // byte-by-byte definition says, instead of reading past it.
  PlayNode& node = Queue(1, Wave(Pattern(300, 3, 7)), 40, 0);
  node.endPos = wavemix::kNever;
  MixBlock& block = *engine.blocks[0];
  ASSERT_TRUE(FillBlock(&block, false));
  EXPECT_EQ(Bytes(block), ReferenceBlock(*session_, 0, 2048));
}

TEST_F(MixingTest, ClippingAtBothEnds) {
  // Two full-scale channels: 128 + 127 + 127 clips to 255 over positions 0..8, each node's last
  // byte unsounded.
  Queue(0, Wave(std::vector<uint8_t>(10, 255)), 0, 0);
  Queue(1, Wave(std::vector<uint8_t>(10, 255)), 0, 0);
  // Two zero channels: 128 - 128 - 128 clips to 0 over 10..28; positions 9 and 29 onward have
  // nothing and stay at 128.
  Queue(2, Wave(std::vector<uint8_t>(20, 0)), 10, 0);
  Queue(3, Wave(std::vector<uint8_t>(20, 0)), 10, 0);
  MixBlock& block = *engine.blocks[0];
  ASSERT_TRUE(FillBlock(&block, false));
  std::vector<uint8_t> expected(2048, 128);
  std::fill_n(expected.begin(), 9, 255);
  std::fill_n(expected.begin() + 10, 19, 0);
  EXPECT_EQ(Bytes(block), expected);
}

// ---- Writing ----------------------------------------------------------------------------------

TEST_F(MixingTest, WrittenBlockJoinsThePlayingQueueAndReachesTheDevice) {
  Queue(0, Wave(Pattern(5000, 1, 0)), 0, 0);
  MixBlock* first = TakeBlock();
  MixBlock* second = TakeBlock();
  // With true each filled block is appended to the playing queue and its header written to the
  // device, in fill order.
  ASSERT_TRUE(FillBlock(first, true));
  ASSERT_TRUE(FillBlock(second, true));
  EXPECT_EQ(engine.playingHead, first);
  EXPECT_EQ(first->nextPlaying, second);
  EXPECT_EQ(engine.playingTail, second);
  EXPECT_EQ(device_->written, (std::vector<const wavemix::WaveHeader*>{&first->header, &second->header}));
  EXPECT_EQ(first->header.lpData, first->samples);
  EXPECT_EQ(first->header.dwBufferLength, 2048u);
}

TEST_F(MixingTest, RefusedWriteReleasesTheBlockAndKeepsTheAdvance) {
  Queue(0, Wave(Pattern(5000, 1, 0)), 0, 0);
  // Any value other than WAVE_OK makes write refuse the block.
  device_->writeResult = 5;
  MixBlock* block = TakeBlock();
  try {
    FillBlock(block, true);
    FAIL() << "expected EWaveMixError";
  } catch (const EWaveMixError& error) {
    EXPECT_STREQ(error.what(), "Failed to write block to device");
  }
  EXPECT_EQ(block->isFree, 1);
  EXPECT_EQ(block->nextPlaying, nullptr);
  EXPECT_EQ(engine.playingHead, nullptr);
  EXPECT_EQ(engine.playingTail, nullptr);
  // mixPos has already advanced by one block when the write fails, and the throw does not undo it.
  EXPECT_EQ(session_->mixPos, 2048);
}

// ---- MixSources -------------------------------------------------------------------------------

TEST(MixSourcesTest, SumsAroundSilenceAndClipsOnce) {
  struct Case {
    std::vector<uint8_t> sources;
    uint8_t expected;
  };
  // Clipping once matters: {255, 255, 0} is 128 + 127 + 127 - 128 = 254, and {130 x 8} is 128 + 8
  // * 2 = 144.
  const Case cases[] = {
      {{0}, 0},
      {{17}, 17},
      {{255}, 255},
      {{255, 255}, 255},
      {{0, 0}, 0},
      {{200, 100}, 172},
      {{128, 128}, 128},
      // Clipping after each addition would give 127 for both.
      {{255, 255, 0}, 254},
      {{0, 0, 255}, 0},
      {{255, 255, 255, 255, 255, 255, 255, 255}, 255},
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
      {{130, 130, 130, 130, 130, 130, 130, 130}, 144},
  };
  for (const Case& c : cases) {
    const int count = static_cast<int>(c.sources.size());
    SCOPED_TRACE(testing::PrintToString(c.sources));
    // Long enough for whole vector chunks and a tail.
    constexpr int kLength = 100;
    std::vector<std::vector<uint8_t>> sources;
    std::vector<const uint8_t*> pointers;
    for (uint8_t byte : c.sources) sources.emplace_back(kLength, byte);
    for (const auto& source : sources) pointers.push_back(source.data());
    // Filled with 99, which no case expects, so every byte must be written by MixSources.
    std::vector<uint8_t> out(kLength, 99);
    MixSources(out.data(), pointers.data(), count, kLength);
    EXPECT_EQ(out, std::vector<uint8_t>(kLength, c.expected));
  }
}

TEST(MixSourcesTest, MatchesTheFormulaForEveryCountAndLength) {
  std::mt19937 random(7);
  std::vector<std::vector<uint8_t>> sources(kChannelCount, std::vector<uint8_t>(320));
  for (auto& source : sources) {
    for (auto& byte : source) byte = static_cast<uint8_t>(random());
  }
  for (int count = 1; count <= kChannelCount; ++count) {
    // Lengths on either side of 16, 32 and 64 byte widths, so the whole-chunk paths and the tails
    // all run.
    for (int length : {0, 1, 15, 31, 32, 33, 63, 64, 65, 200, 299}) {
      SCOPED_TRACE(testing::Message() << count << " sources, " << length << " bytes");
      // Unaligned starts, so that no chunk lines up with the vectors.
      std::vector<const uint8_t*> pointers;
      // Each source is offset by its index, so the sources are misaligned differently from one
      // another.
      for (int s = 0; s < count; ++s) pointers.push_back(sources[s].data() + s);
      std::vector<uint8_t> expected(static_cast<size_t>(length));
      for (int i = 0; i < length; ++i) {
        int sum = 128;
        for (int s = 0; s < count; ++s) sum += pointers[s][i] - 128;
        expected[i] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
      }
      std::vector<uint8_t> out(static_cast<size_t>(length) + 1, 42);
      // Output starts one byte in; out[0] staying 42 shows nothing is written before the start.
      MixSources(out.data() + 1, pointers.data(), count, length);
      EXPECT_EQ(out[0], 42);
      EXPECT_EQ(std::vector<uint8_t>(out.begin() + 1, out.end()), expected);
    }
  }
}

// ---- Block pool and playing queue ------------------------------------------------------------

TEST_F(MixingTest, TakeBlockTakesTheFirstFreeOfTheBlocksInUse) {
  // Block 1 is marked in use, so the first take must pass it by.
  engine.blocks[1]->isFree = 0;
  MixerSession other;
  // The taken block records deviceOwner, not the current session, as its owner.
  engine.deviceOwner = &other;
  // The header's length is set from blockLen each time a block is taken.
  session_->blockLen = 1001;

  MixBlock* block = TakeBlock();
  ASSERT_EQ(block, engine.blocks[0]);
  EXPECT_EQ(block->isFree, 0);
  EXPECT_EQ(block->header.dwBufferLength, 1001u);
  EXPECT_EQ(block->header.lpData, block->samples);
  EXPECT_EQ(block->owner, &other);

  EXPECT_EQ(TakeBlock(), engine.blocks[2]);
  // Only the first blockCount (3) of the six blocks are ever taken.
  EXPECT_EQ(TakeBlock(), nullptr);
  ReleaseBlock(engine.blocks[1]);
  EXPECT_EQ(TakeBlock(), engine.blocks[1]);
}

TEST_F(MixingTest, DequeueUnlinksFromAnywhere) {
  MixBlock* a = engine.blocks[0];
  MixBlock* b = engine.blocks[1];
  MixBlock* c = engine.blocks[2];
  MixBlock* d = engine.blocks[3];
  // Removing from an empty queue, or a block not in it, returns nullptr and changes nothing.
  EXPECT_EQ(DequeueBlock(a), nullptr);  // empty queue

  EnqueueBlock(a);
  EnqueueBlock(b);
  EnqueueBlock(c);
  EXPECT_EQ(DequeueBlock(d), nullptr);  // not in the queue
  EXPECT_EQ(DequeueBlock(b), b);
  EXPECT_EQ(a->nextPlaying, c);
  // An unlinked block's link is cleared, so it cannot still point into the queue.
  EXPECT_EQ(b->nextPlaying, nullptr);

  // Removing the tail that is not the head leaves its predecessor as the tail.
  EXPECT_EQ(DequeueBlock(c), c);
  EXPECT_EQ(engine.playingTail, a);
  EnqueueBlock(d);
  EXPECT_EQ(a->nextPlaying, d);
  EXPECT_EQ(engine.playingTail, d);

  EXPECT_EQ(DequeueBlock(a), a);
  EXPECT_EQ(engine.playingHead, d);
  EXPECT_EQ(DequeueBlock(d), d);
  EXPECT_EQ(engine.playingHead, nullptr);
  EXPECT_EQ(engine.playingTail, nullptr);
  // None of these valid operations sounds the alarm.
  EXPECT_EQ(alarms_, 0);
}

TEST_F(MixingTest, DequeueAllReleasesEveryQueuedBlock) {
  // The three takeable blocks are taken and queued in order.
  for (int i = 0; i < 3; ++i) EnqueueBlock(TakeBlock());
  DequeueAllBlocks();
  EXPECT_EQ(engine.playingHead, nullptr);
  EXPECT_EQ(engine.playingTail, nullptr);
  for (int i = 0; i < 3; ++i) {
    // Each block is back in the pool with its link cleared.
    EXPECT_EQ(engine.blocks[i]->isFree, 1);
    EXPECT_EQ(engine.blocks[i]->nextPlaying, nullptr);
  }
}

TEST_F(MixingTest, AppendingAQueuedBlockSoundsTheAlarmAndLeavesTheQueueAsItWas) {
  MixBlock* a = engine.blocks[0];
  MixBlock* b = engine.blocks[1];
  EnqueueBlock(a);
  EnqueueBlock(b);
  // Appending a block that is already queued, whether head or tail, sounds the alarm once and
  // leaves the links as they were.
  EnqueueBlock(b);  // already the tail
  EXPECT_EQ(alarms_, 1);
  EnqueueBlock(a);  // already the head
  EXPECT_EQ(alarms_, 2);
  EXPECT_EQ(engine.playingHead, a);
  EXPECT_EQ(a->nextPlaying, b);
  EXPECT_EQ(b->nextPlaying, nullptr);
  EXPECT_EQ(engine.playingTail, b);
}

TEST_F(MixingTest, AlarmWithoutAHandlerWritesALine) {
  engine.platform.alarm = nullptr;
  EnqueueBlock(engine.blocks[0]);
  testing::internal::CaptureStderr();
  // The second append is a repeat; with no handler the alarm is written to stderr instead.
  EnqueueBlock(engine.blocks[0]);
  EXPECT_NE(testing::internal::GetCapturedStderr(), "");
}

// ---- Against the byte-by-byte definition -----------------------------------------------------

TEST_F(MixingTest, RandomQueuesMixAsTheByteByByteDefinition) {
  // A fixed seed keeps the 300 scenarios the same from run to run.
  std::mt19937 random(20240611);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto randomWave = [&](int length) {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    const int style = uniform(0, 2);
    for (auto& byte : bytes) {
      // Loud waves push the sums to the clipping limits.
      byte = static_cast<uint8_t>(style == 0   ? uniform(0, 255)
                                  : style == 1 ? uniform(200, 255)
                                               : uniform(0, 40));
    }
    return bytes;
  };

  int64_t bytesCompared = 0;
  for (int scenario = 0; scenario < 300; ++scenario) {
    SCOPED_TRACE(testing::Message() << "scenario " << scenario);
    TearDown();
    SetUp();
    // One in four block lengths is any value from 512 to 4096; the rest are multiples of 512.
    session_->blockLen = uniform(0, 3) == 0 ? uniform(512, 4096) : 512 * uniform(1, 8);
    session_->mixPos = uniform(0, 3) == 0 ? 0 : uniform(0, 20000);
    for (int channel = 0; channel < kChannelCount; ++channel) {
      // About one channel in five stays closed.
      if (uniform(0, 4) == 0) continue;
      session_->channels[channel] = nullptr;
      int32_t position = uniform(0, 25000);
      for (int n = uniform(0, 4); n > 0; --n) {
        // Zero entries stand for a random longer length, so very short waves and long ones are
        // both common.
        static constexpr int kLengths[] = {1, 2, 3, 31, 33, 0, 0, 0};
        int length = kLengths[uniform(0, 7)];
        if (length == 0) length = uniform(0, 1) ? uniform(1, 3000) : uniform(1, 9000);
        // A -1 entry is replaced by a random count from 0 to 6.
        static constexpr int kLoops[] = {0, 0, 1, 2, -1, wavemix::kLoopForever};
        int loops = kLoops[uniform(0, 5)];
        if (loops < 0) loops = uniform(0, 6);
        const PlayNode& node =
            Queue(channel, Wave(randomWave(length)), position, static_cast<uint16_t>(loops));
        // An endless node never ends, so nothing queued behind it could play.
        if (node.endPos == wavemix::kNever) break;
        // Seamlessly behind, after a gap, or anywhere (high-priority placement).
        switch (uniform(0, 2)) {
          case 0:
            // Starting at the previous end is seamless, since that end position does not sound.
            position = node.endPos;
            break;
          case 1:
            position = node.endPos + uniform(1, 3000);
            break;
          default:
            position = uniform(0, 30000);
            break;
        }
      }
    }

    bool filled = true;
    for (int b = 0; b < 16 && filled; ++b) {
      // Cycles through the blocks the engine holds, filling without writing.
      MixBlock& block = *engine.blocks[b % kBlockCount];
      const int32_t before = session_->mixPos;
      filled = FillBlock(&block, false);
      if (filled) {
        ASSERT_EQ(block.startPos, before);
        ASSERT_EQ(Bytes(block), ReferenceBlock(*session_, before, session_->blockLen)) << "block " << b;
        bytesCompared += session_->blockLen;
      } else {
        // A failed fill leaves mixPos in place, and every node must end at or before it.
        ASSERT_EQ(session_->mixPos, before);
        // Nothing is left to sound from here on.
        for (MixerChannel head : session_->channels) {
          if (IsClosed(head)) continue;
          for (const PlayNode* node = head; node; node = node->next) ASSERT_LE(node->endPos, before);
        }
      }
    }
  }
  // At least a million compared bytes, so the scenarios are not mostly empty.
  EXPECT_GT(bytesCompared, 1000000);
}

}  // namespace
