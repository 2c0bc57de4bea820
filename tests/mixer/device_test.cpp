// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/case_label.h"
#include "engine.h"
#include "support/reference_mix.h"
#include "support/session_harness.h"

using namespace wavemix::detail;

namespace {

// Settings text that StartActive reads; tests built on it read the play position from the device
// with GetPlayPosition(device, 1). AnchorTest shows this by checking it against the device's own
// byte count.
constexpr const char* kDevicePosition = "[default]\nGoodWavePos=1\n";
// Adds Remix=2 to the settings above. With it, a high-priority request starts after the audio
// already queued rather than at the play position: the deferred test expects startPos 6144, not
// 1000.
constexpr const char* kDevicePositionAndDefer = "[default]\nGoodWavePos=1\nRemix=2\n";

// Bytes from, from+1, … truncated to uint8_t, so they wrap every 256. For example, Ramp(3000, 2)
// is {184, 185}. This is the expected content of a wave made by NewRamp(length, first).
std::vector<uint8_t> Ramp(int32_t from, int32_t count) {
  std::vector<uint8_t> bytes;
  for (int32_t i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(from + i));
  return bytes;
}

// Copies count bytes starting at from. The caller must keep from + count within the vector, since
// nothing here checks the bounds.
std::vector<uint8_t> Slice(const std::vector<uint8_t>& bytes, std::size_t from, std::size_t count) {
  return {bytes.begin() + static_cast<std::ptrdiff_t>(from),
          bytes.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Counts blocks that exist and are marked free. A null slot, as after deactivation, counts as not
// free, so a full pool reads kBlockCount only while the device is held.
int FreeBlockCount() {
  int count = 0;
  for (MixBlock* block : engine.blocks) count += block != nullptr && block->isFree == 1;
  return count;
}

// ---- Taking and releasing the device ------------------------------------------------------------

TEST(ActivationTest, TakesTheDeviceWithSixPreparedBlocks) {
  SessionHarness harness;
  HMixSession session = WaveMixInit();
  WaveMixActivate(session, true);
  EXPECT_EQ(engine.deviceOwner, session);
  EXPECT_EQ(session->active, 1);
  ASSERT_NE(session->callbackWnd, 0u);
  EXPECT_TRUE(harness.windows.exists(session->callbackWnd));
  EXPECT_EQ(harness.Device().callbackWindow(), session->callbackWnd);
  // Activation prepares every block header with the device, not just the few it fills.
  EXPECT_EQ(harness.Device().preparedHeaders(), kBlockCount);
  for (MixBlock* block : engine.blocks) {
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->header.lpData, block->samples);
    EXPECT_EQ(block->header.dwBufferLength, 2048u);
    // Prepared and done together mark a block ready for refilling, matching isFree below.
    EXPECT_EQ(block->header.dwFlags, wavemix::WHDR_PREPARED | wavemix::WHDR_DONE);
    EXPECT_EQ(block->isFree, 1);
  }

  WaveMixActivate(session, true);  // already held: returns at once
  EXPECT_EQ(harness.backend.opens(), 1);

  // Releasing the device undoes everything activation set up: owner, window, device and blocks.
  WaveMixActivate(session, false);
  EXPECT_EQ(engine.deviceOwner, nullptr);
  EXPECT_EQ(session->active, 0);
  EXPECT_EQ(session->callbackWnd, 0u);
  EXPECT_EQ(harness.backend.openDevice(), nullptr);
  EXPECT_EQ(harness.backend.untidyCloses(), 0);
  for (MixBlock* block : engine.blocks) EXPECT_EQ(block, nullptr);
  EXPECT_EQ(harness.windows.windowCount(), 1u);  // only the test's own notify window

  WaveMixActivate(session, false);  // not active: nothing changes
  // The close count staying at 1 proves that the second deactivation did nothing.
  EXPECT_EQ(harness.backend.closes(), 1);
  // Taking the device again reopens it, so the opens count reaches 2.
  WaveMixActivate(session, true);
  EXPECT_EQ(harness.backend.opens(), 2);
}

// One way activation can fail. The arrange function breaks the harness before activation, and
// message is the error text expected. label names the instance through CaseLabel.
struct OpenFailure {
  const char* label;
  void (*arrange)(SessionHarness&);
  const char* message;
};

// For the code beyond 16 bits, 0x10020 is expected to be reported as 32, its low 16 bits.
const OpenFailure kOpenFailures[] = {
    {"no window", [](SessionHarness& h) { h.windows.setCreationFails(true); },
     "Failed to create callback window"},
    {"held elsewhere",
     [](SessionHarness& h) { h.backend.devices[0].openError = wavemix::WAVE_ERR_ALLOCATED; },
     "Failed to open waveform output device #4"},
    {"code beyond 16 bits", [](SessionHarness& h) { h.backend.devices[0].openError = 0x10020; },
     "Failed to open waveform output device #32"},
    {"format refused",
     [](SessionHarness& h) {
       // The device accepts only this one format, which the session's format doesn't match, so the
       // open is refused.
       h.backend.devices[0].acceptedFormats = {{1, 2, 44100, 88200, 2, 8}};
     },
     "Failed to open waveform output device #32"},
    {"third header",
     [](SessionHarness& h) {
       // Two headers prepare before the failure, so the test also shows those two are unprepared
       // and freed: blocks are null and untidyCloses stays 0.
       h.backend.devices[0].prepareError = wavemix::WAVE_ERR_NOMEM;
       h.backend.devices[0].preparesBeforeFailure = 2;
     },
     "Unable to prepare wave header #7"},
};

class OpenFailureTest : public testing::TestWithParam<OpenFailure> {};

TEST_P(OpenFailureTest, LeavesTheDeviceFreeAndTheNextActivationTriesAgain) {
  SessionHarness harness;
  HMixSession session = WaveMixInit();
  // A channel is already open, so the failed activation has session state it must leave alone.
  WaveMixChannelOpen(session, 0, ocSingle);
  GetParam().arrange(harness);
  EXPECT_EQ(ErrorOf([session] { WaveMixActivate(session, true); }), GetParam().message);
  EXPECT_EQ(engine.deviceOwner, nullptr);
  EXPECT_EQ(session->active, 0);
  EXPECT_EQ(session->waveOut, nullptr);
  EXPECT_EQ(session->callbackWnd, 0u);
  EXPECT_EQ(harness.windows.windowCount(), 1u);
  EXPECT_EQ(harness.backend.openDevice(), nullptr);
  EXPECT_EQ(harness.backend.untidyCloses(), 0);
  for (MixBlock* block : engine.blocks) EXPECT_EQ(block, nullptr);
  // After the failed activation, the engine still answers other calls with their own argument
  // errors.
  EXPECT_EQ(ErrorOf([session] { WaveMixPlay(nullptr); }), "nil parameters pointer passed to WaveMixPlay");

  // Clearing both possible failures lets the same session activate on its next try.
  harness.windows.setCreationFails(false);
  harness.backend.devices[0] = wavemix::MemoryDeviceDescription::named("Memory Wave Out");
  WaveMixActivate(session, true);
  EXPECT_EQ(session->active, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, OpenFailureTest, testing::ValuesIn(kOpenFailures), CaseLabel());

TEST(ActivationTest, ResumesWhereTheStreamWasHeard) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* wave = harness.NewRamp(20000, 0);
  harness.PlayWave(session, 0, wave);
  // Play advances the device by 3000 bytes of heard audio.
  harness.Play(3000);
  WaveMixActivate(session, false);
  // Deactivation sets mixPos back to what was heard (3000), not to how far the blocks had been
  // mixed.
  EXPECT_EQ(session->mixPos, 3000);
  EXPECT_EQ(session->channels[0]->wave, wave);  // the node survives deactivation

  // Reactivation fills three blocks afresh from stream position 3000, so the first block holds
  // ramp bytes 3000 onward.
  WaveMixActivate(session, true);
  wavemix::MemoryWaveOut& device = harness.Device();
  ASSERT_EQ(device.writes().size(), 3u);
  EXPECT_EQ(Slice(device.received(), 0, 2048), Ramp(3000, 2048));
  EXPECT_EQ(GetPlayPosition(session->waveOut.get(), 1), 3000);
}

// ---- Positions --------------------------------------------------------------------------------

struct ClockCase {
  // channels and rateCode choose the byte rate. The table shows rate code 11 mono gives 11025
  // bytes per second, and rate code 44 stereo gives 88200 bytes per second.
  uint16_t channels;
  uint16_t rateCode;
  // startMs and elapsedMs are clock readings in milliseconds; expected is the stream position in
  // bytes after elapsedMs.
  uint32_t startMs;
  uint32_t elapsedMs;
  int32_t expected;
};

const ClockCase kClockCases[] = {
    {1, 11, 0, 1000, 11025},
    {2, 44, 0, 1, 88},
    {2, 44, 0, 3, 264},
    {2, 44, 0, 5, 440},                 // 441 bytes would split a frame
    {2, 44, 0, 30000, 2646000},         // the product passes 2^31
    {1, 11, 0, 400000, 4410000},        // the product passes 2^32
    {1, 11, 0xFFFFFF00u, 1000, 11025},  // the clock wraps
};

class ClockPositionTest : public testing::TestWithParam<ClockCase> {};

TEST_P(ClockPositionTest, ReadsTheStreamPositionFromTheClock) {
  const ClockCase& c = GetParam();
  SessionHarness harness;
  MixerConfig config{10, cfChannels | cfSamplingRate, c.channels, c.rateCode};
  HMixSession session = WaveMixInitWithConfig(&config);
  harness.clock.set(c.startMs);
  // Anchors stream position 0 at the current clock reading; the position then grows with elapsed
  // time.
  SetStreamPosition(0);
  harness.clock.advance(c.elapsedMs);
  // With no device passed, GetPlayPosition reads the clock.
  EXPECT_EQ(GetPlayPosition(nullptr, session->goodWavePos), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ClockPositionTest, testing::ValuesIn(kClockCases));

TEST(PositionTest, AnchoringAtAPositionBeyondAPassedProductStaysExact) {
  SessionHarness harness;
  MixerConfig config{10, cfChannels | cfSamplingRate, 2, 44};
  WaveMixInitWithConfig(&config);
  harness.clock.set(100000);
  // The anchor must hold exactly, even though position × 1000 overflows 32 bits.
  SetStreamPosition(2646000);  // 2646000 * 1000 passes 2^31
  EXPECT_EQ(GetPlayPosition(nullptr, 0), 2646000);
  harness.clock.advance(1000);
  // One more second adds 88200 bytes, the stereo rate-44 byte rate.
  EXPECT_EQ(GetPlayPosition(nullptr, 0), 2646000 + 88200);
}

struct AnchorCase {
  // deviceBytes is how far the device has played. posOffset is the gap expected between that and
  // the anchor, and adds says whether posAdjust adds or subtracts it.
  std::size_t deviceBytes;
  int32_t posOffset;
  bool adds;
};

class AnchorTest : public testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTest, TheDevicePositionReadsTheAnchor) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(30000, 0));
  harness.Play(GetParam().deviceBytes);
  ASSERT_EQ(harness.Device().position(), GetParam().deviceBytes);

  // Sets the stream position to 5000 while the device reads deviceBytes. Later play must continue
  // counting from 5000.
  SetStreamPosition(5000);
  EXPECT_EQ(session->posOffset, GetParam().posOffset);
  EXPECT_EQ(session->posAdjust(*session, 0), GetParam().adds ? GetParam().posOffset : -GetParam().posOffset);
  EXPECT_EQ(GetPlayPosition(session->waveOut.get(), 1), 5000);
  EXPECT_EQ(session->mixPos, 5000);
  // 100 bytes more of device play move the stream position by exactly 100.
  harness.Play(100);
  EXPECT_EQ(GetPlayPosition(session->waveOut.get(), 1), 5100);
}

INSTANTIATE_TEST_SUITE_P(Table, AnchorTest,
                         testing::Values(AnchorCase{2000, 3000, true}, AnchorCase{7000, 2000, false}));

TEST(PositionTest, StreamRestartsAtZeroAfterSilence) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* wave = harness.NewRamp(3000, 0);
  harness.PlayWave(session, 0, wave);
  // A 3000-byte wave spans two blocks, so mixing stops at 4096 once it is over.
  harness.Play(100000);
  EXPECT_EQ(session->channels[0], nullptr);
  EXPECT_EQ(session->mixPos, 4096);

  // With nothing playing, a new request restarts the stream at 0 rather than continuing from 4096.
  harness.PlayWave(session, 1, wave);
  EXPECT_EQ(session->channels[1]->startPos, 0);
  EXPECT_EQ(GetPlayPosition(session->waveOut.get(), 1), 0);
}

// ---- The pump -----------------------------------------------------------------------------------

TEST(PumpTest, RetiresFinishedNodesWithOneMessageEachWhenAsked) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  LoadedWave* told = harness.NewRamp(1000, 0);
  LoadedWave* silent = harness.NewRamp(500, 0);
  LoadedWave* flushed = harness.NewRamp(800, 0);
  // told and flushed ask for an end-of-play message (last argument true); silent does not.
  harness.PlayWave(session, 2, told, 0, 0, true);
  harness.PlayWave(session, 3, silent);
  harness.PlayWave(session, 4, flushed, 0, 0, true);
  // A flush with fcNoRemix removes the node without a message, though its audio is already queued.
  WaveMixChannelFlush(session, 4, fcNoRemix);

  // All three waves end inside the first 2048-byte block. No message arrives until that whole
  // block is played.
  harness.Play(2047);
  EXPECT_TRUE(harness.endOfPlay.empty());
  EXPECT_NE(session->channels[2], nullptr);
  harness.Play(1);
  using EndOfPlay = SessionHarness::EndOfPlay;
  EXPECT_EQ(harness.endOfPlay, (std::vector<EndOfPlay>{{wavemix::MM_WOM_DONE, 2, told}}));
  EXPECT_EQ(session->channels[2], nullptr);
  // Nothing else reports: silent never asked, and the flushed node is already gone. Nodes and
  // blocks all return to their pools.
  harness.Play(100000);
  EXPECT_EQ(harness.endOfPlay.size(), 1u);
  EXPECT_EQ(FreeNodeCount(), kNodeCount);
  EXPECT_EQ(engine.playingHead, nullptr);
  EXPECT_EQ(FreeBlockCount(), kBlockCount);
}

TEST(PumpTest, KeepsTheDeviceFedUntilTheWaveEnds) {
  SessionHarness harness;
  HMixSession session = harness.StartActive();
  LoadedWave* wave = harness.NewRamp(10000, 7);
  harness.PlayWave(session, 5, wave);
  harness.Play(20000);
  wavemix::MemoryWaveOut& device = harness.Device();
  // 10000 bytes in blocks of 2048: five blocks, the last ending in silence.
  ASSERT_EQ(device.played().size(), 5u * 2048);
  EXPECT_EQ(Slice(device.played(), 0, 9999), Ramp(7, 9999));  // the last byte of a pass is never mixed
  // 5 × 2048 = 10240, so 10240 − 9999 = 241 bytes of silence follow. Silence is 128, the unsigned
  // 8-bit midpoint.
  EXPECT_EQ(Slice(device.played(), 9999, 241), std::vector<uint8_t>(241, 128));
}

// ---- Re-mixing ----------------------------------------------------------------------------------

TEST(RemixTest, HighPriorityIsHeardAtOnceByDefault) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(10000, 0));
  harness.Play(1000);
  LoadedWave* urgent = harness.NewWave(std::vector<uint8_t>(500, 200));
  harness.PlayWave(session, 1, urgent, pfHighPriority);

  PlayNode* node = session->channels[1];
  // The urgent node starts at the play position. endPos is inclusive: 1000 + 500 − 1 = 1499.
  EXPECT_EQ(node->startPos, 1000);
  EXPECT_EQ(node->endPos, 1499);
  wavemix::MemoryWaveOut& device = harness.Device();
  // Three blocks from the first fill plus three re-mixed from position 1000.
  ASSERT_EQ(device.writes().size(), 6u);
  EXPECT_EQ(Slice(device.received(), 3 * 2048, 3 * 2048), ReferenceBlock(*session, 1000, 3 * 2048));
  // Mixing adds around 128 and clips. The ramp byte at 1000 is 232, and 232 + 200 − 128 = 304,
  // which clips to 255.
  EXPECT_EQ(device.received()[3 * 2048], static_cast<uint8_t>(std::min(255, 1000 % 256 + 200 - 128)));
  EXPECT_EQ(session->mixPos, 1000 + 3 * 2048);
  EXPECT_FALSE(device.paused());
  harness.Play(10);
  EXPECT_EQ(GetPlayPosition(session->waveOut.get(), 1), 1010);
}

TEST(RemixTest, DeferredHighPriorityFollowsTheQueuedAudio) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePositionAndDefer);
  harness.PlayWave(session, 0, harness.NewRamp(10000, 0));
  harness.Play(1000);
  harness.PlayWave(session, 1, harness.NewWave(std::vector<uint8_t>(500, 200)), pfHighPriority);
  harness.PlayWave(session, 2, harness.NewWave(std::vector<uint8_t>(10, 1)), pfHighPriority, wavemix::kLoopForever);

  // Deferred behind the three queued blocks: 3 × 2048 = 6144, with endPos 6144 + 499.
  EXPECT_EQ(session->channels[1]->startPos, 6144);
  EXPECT_EQ(session->channels[1]->endPos, 6643);
  EXPECT_EQ(session->channels[2]->startPos, 6144);
  EXPECT_EQ(session->channels[2]->endPos, wavemix::kNever);  // an endless node stays endless
  wavemix::MemoryWaveOut& device = harness.Device();
  // Deferral rewrites nothing, so only the first three blocks have been written.
  EXPECT_EQ(device.writes().size(), 3u);
  // 1000 + 1048 = 2048 completes the first block, and its refill carries the mix from 6144.
  harness.Play(1048);
  ASSERT_EQ(device.writes().size(), 4u);
  EXPECT_EQ(Slice(device.received(), 3 * 2048, 2048), ReferenceBlock(*session, 6144, 2048));
}

TEST(RemixTest, FlushSilencesAtOnceUnlessToldNotToRemix) {
  for (uint32_t flags : {0u, fcNoRemix}) {
    SessionHarness harness;
    HMixSession session = harness.StartActive(kDevicePosition);
    harness.PlayWave(session, 0, harness.NewRamp(10000, 0));
    harness.Play(1000);
    WaveMixChannelFlush(session, 0, flags);
    wavemix::MemoryWaveOut& device = harness.Device();
    EXPECT_FALSE(device.paused());
    if (flags == 0) {
      // A plain flush drops the queued blocks and sets mixPos back to the play position.
      EXPECT_EQ(device.queuedBlocks(), 0u);
      EXPECT_EQ(engine.playingHead, nullptr);
      EXPECT_EQ(session->mixPos, 1000);
    } else {
      // With fcNoRemix the three queued blocks play as written: the ramp's first 6144 bytes, then
      // nothing more.
      EXPECT_EQ(device.queuedBlocks(), 3u);
      harness.Play(100000);
      EXPECT_EQ(device.played(), Ramp(0, 3 * 2048));
    }
    WaveMixEndSession(session);
  }
}

TEST(RemixTest, RemixThatRunsOutKeepsTheOtherBlocksInThePool) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(3000, 0));
  harness.Play(1000);
  // Re-mixing from 1000, the remaining audio ends at 3000, inside one 2048-byte block. Only that
  // block leaves the pool.
  harness.PlayWave(session, 1, harness.NewRamp(100, 0), pfHighPriority);
  ASSERT_NE(engine.playingHead, nullptr);
  EXPECT_EQ(engine.playingHead, engine.playingTail);
  EXPECT_EQ(engine.playingHead->startPos, 1000);
  EXPECT_EQ(FreeBlockCount(), kBlockCount - 1);
}

TEST(RemixTest, RefusedWriteLeavesTheDevicePlayingWhatItAccepted) {
  SessionHarness harness;
  HMixSession session = harness.StartActive(kDevicePosition);
  harness.PlayWave(session, 0, harness.NewRamp(10000, 0));
  harness.Play(1000);
  harness.backend.devices[0].writeError = wavemix::WAVE_ERR_NOMEM;
  // The re-mix write is refused. The error reaches the caller, every block is back in the pool,
  // and the device is not left paused.
  EXPECT_EQ(ErrorOf([&] { harness.PlayWave(session, 1, harness.NewRamp(100, 0), pfHighPriority); }),
            "Failed to write block to device");
  EXPECT_EQ(engine.playingHead, nullptr);
  EXPECT_EQ(FreeBlockCount(), kBlockCount);
  EXPECT_FALSE(harness.Device().paused());

  // The next notice refills the device; the stream lacks what the refused re-mix held.
  harness.backend.devices[0].writeError = wavemix::WAVE_OK;
  // Delivering the device's pending notices triggers a refill. It starts at 1000 + 6144 = 7144,
  // past the audio the refused re-mix had consumed.
  harness.windows.deliverAll();
  ASSERT_NE(engine.playingHead, nullptr);
  EXPECT_EQ(engine.playingHead->startPos, 1000 + 3 * 2048);
  EXPECT_EQ(harness.Device().queuedBlocks(), 2u);
}

TEST(RemixTest, RefusedFillLeavesTheDeviceUnpaused) {
  SessionHarness harness;
  HMixSession session = harness.StartActive();
  harness.backend.devices[0].writeError = wavemix::WAVE_ERR_NOMEM;
  EXPECT_EQ(ErrorOf([&] { harness.PlayWave(session, 0, harness.NewRamp(100, 0)); }),
            "Failed to write block to device");
  EXPECT_FALSE(harness.Device().paused());
  EXPECT_EQ(engine.playingHead, nullptr);
  // mixPos stops at one block, so the fill ends at the first refused write.
  EXPECT_EQ(session->mixPos, 2048);  // the stream lacks the refused block
}

// ---- Re-mixing keeps every channel's audio and every end-of-play message -------------------------

constexpr const char* kSmallBlocks = "[default]\nGoodWavePos=1\nWaveBlocks=3\nWaveBlockLen=512\n";
// Three 512-byte blocks, so 1536 bytes are queued while 100 are played. The deferred variant adds
// Remix=2.
constexpr const char* kSmallBlocksDeferred =
    "[default]\nGoodWavePos=1\nWaveBlocks=3\nWaveBlockLen=512\nRemix=2\n";

struct StreamRun {
  uint8_t value;
  std::size_t count;
};

// An end-of-play message: its channel and wave, and the stream position by which the node had
// been heard to its end.
struct Expected {
  uintptr_t channel;
  LoadedWave* wave;
  int32_t endPos;
};

// A session whose requests all report to one requester that notes how much the device had
// played when each message arrived.
class RemixStream {
 public:
  // harness_ is declared first and so exists before this body runs. The requester window's
  // callback records each end-of-play message with the device's played byte count.
  explicit RemixStream(const char* settings) {
    session_ = harness_.StartActive(settings);
    requester_ = harness_.windows.create([this](uint32_t, uintptr_t channel, uintptr_t wave) {
      told_.push_back({channel, reinterpret_cast<LoadedWave*>(wave),
                       static_cast<int32_t>(harness_.Device().played().size())});
    });
  }

  HMixSession session() const { return session_; }
  LoadedWave* Wave(uint8_t value, std::size_t length) {
    return harness_.NewWave(std::vector<uint8_t>(length, value));
  }
  void PlayTime(std::size_t bytes) { harness_.Play(bytes); }

  void Request(int32_t channel, LoadedWave* wave, uint32_t flags = 0) {
    // Every request names requester_, so every end-of-play message reaches told_.
    RequestPlay(session_, channel, wave, requester_, flags);
  }

  // Plays everything out. The played stream must be `runs` followed by silence only, and every
  // node retired with one message, in the order given, posted once the play position had passed
  // the node's end.
  void ExpectHeard(const std::vector<StreamRun>& runs, const std::vector<Expected>& messages) {
    // Plays far past every wave so that each node finishes and retires.
    harness_.Play(100000);
    const std::vector<uint8_t>& played = harness_.Device().played();
    std::vector<uint8_t> heard;
    for (const StreamRun& run : runs) heard.insert(heard.end(), run.count, run.value);
    ASSERT_GE(played.size(), heard.size());
    EXPECT_EQ(Slice(played, 0, heard.size()), heard);
    // Everything after the expected runs must be silence (128).
    EXPECT_TRUE(std::all_of(played.begin() + static_cast<std::ptrdiff_t>(heard.size()), played.end(),
                            [](uint8_t byte) { return byte == 128; }));

    ASSERT_EQ(told_.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "message " << i);
      EXPECT_EQ(told_[i].channel, messages[i].channel);
      EXPECT_EQ(told_[i].wave, messages[i].wave);
      // A message can arrive after the node's end but never before.
      EXPECT_GE(told_[i].endPos, messages[i].endPos);
    }
    for (MixerChannel head : session_->channels) EXPECT_EQ(head, nullptr);
    EXPECT_EQ(FreeNodeCount(), kNodeCount);
  }

 private:
  SessionHarness harness_;
  HMixSession session_ = nullptr;
  wavemix::WindowHandle requester_ = 0;
  std::vector<Expected> told_;  // endPos: the bytes played when the message arrived
};

// Blocks 0 to 1535 are at the device and 100 bytes played when channel 0's queue is cleared: the
// re-mix carries on from the play position, so channel 1 is heard whole and retired.
TEST(RemixStreamTest, ClearedQueueLetsTheOtherChannelsPlayOnFromThePlayPosition) {
  RemixStream stream(kSmallBlocks);
  LoadedWave* steady = stream.Wave(90, 3000);
  LoadedWave* dropped = stream.Wave(50, 3000);
  LoadedWave* replacement = stream.Wave(60, 100);
  stream.Request(1, steady);
  stream.Request(0, dropped);
  stream.PlayTime(100);
  stream.Request(0, replacement, pfClearQueue);

  // A non-high-priority request starts at mixPos, after the three queued blocks.
  EXPECT_EQ(stream.session()->channels[0]->startPos, 1536);  // not high priority: the old mixPos
  // 22 = 90 + 60 − 128. The replacement contributes 99 bytes because a pass's last byte is not
  // mixed, and 1536 + 99 + 1364 = 2999.
  stream.ExpectHeard({{90, 1536}, {22, 99}, {90, 1364}}, {{0, replacement, 1635}, {1, steady, 2999}});
}

// A request held with pfWait|pfHighPriority and placed by a later high-priority request is
// deferred behind the queued audio like the later one, whether that follows it on its channel or
// plays beside it.
TEST(RemixStreamTest, EveryPlacedHighPriorityRequestIsDeferred) {
  struct Case {
    int32_t laterChannel;
    std::vector<StreamRun> runs;
    int32_t laterEnd;
  };
  const Case cases[] = {
      {0, {{90, 1536}, {22, 99}, {32, 199}, {90, 1165}}, 1834},
      {2, {{90, 1536}, {0, 99}, {32, 100}, {90, 1264}}, 1735},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "later request on channel " << c.laterChannel);
    RemixStream stream(kSmallBlocksDeferred);
    LoadedWave* steady = stream.Wave(90, 3000);
    LoadedWave* held = stream.Wave(60, 100);
    LoadedWave* later = stream.Wave(70, 200);
    stream.Request(1, steady);
    stream.PlayTime(100);
    stream.Request(0, held, pfWait | pfHighPriority);
    stream.Request(c.laterChannel, later, pfHighPriority);

    // The held request is placed at 1536, behind the queued audio, not at the play position of
    // 100.
    EXPECT_EQ(stream.session()->channels[0]->startPos, 1536);
    stream.ExpectHeard(
        c.runs,
        {{0, held, 1635}, {static_cast<uintptr_t>(c.laterChannel), later, c.laterEnd}, {1, steady, 2999}});
  }
}

}  // namespace
