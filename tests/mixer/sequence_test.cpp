// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Thousands of random mixer operations, with the engine's bookkeeping and every byte the device
// receives checked after each one.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine.h"
#include "support/reference_mix.h"
#include "support/session_harness.h"

using namespace wavemix::detail;

namespace {

// Each seeded run performs this many random operations, checking the engine after every one.
constexpr int kSteps = 3000;
constexpr int kWaves = 6;

// Drives one seeded run: the device's write hook checks every block against the reference mix as
// it is accepted, and Run checks the node and block bookkeeping after each step, failing with the
// last twelve operations.
class SequenceRun {
 public:
  explicit SequenceRun(uint32_t seed) : random_(seed) {
    // The hook only records a fault in writeFault_; Run reports it after the step has finished.
    harness_.backend.onWrite = [this](const wavemix::WaveHeader& header) { CheckWrite(header); };
    for (int i = 0; i < kWaves; ++i) waves_.push_back(NewWave());
  }

  void Run() {
    StartSession();
    for (int step = 0; step < kSteps; ++step) {
      std::string operation = Step();
      log_.push_back(operation);
      if (log_.size() > 12) log_.pop_front();
      std::string fault = CheckState();
      // A bookkeeping fault takes precedence over a write fault. FAIL() returns from Run, so the
      // first fault ends the run.
      if (fault.empty() && !writeFault_.empty()) fault = writeFault_;
      if (!fault.empty()) {
        std::ostringstream recent;
        for (const std::string& entry : log_) recent << "\n  " << entry;
        FAIL() << "step " << step << ": " << fault << "\nlast operations:" << recent.str();
      }
    }
    EXPECT_EQ(harness_.alarms, 0);
    // More than 100 checked writes shows that the write hook really took part in the run.
    EXPECT_GT(writesChecked_, 100);
  }

 private:
  // Uniform over 0 to count - 1 inclusive, so count must be at least 1.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  // True for 30 of the 100 values when percent is 30.
  bool Chance(int percent) { return Pick(100) < percent; }

  LoadedWave* NewWave() {
    // One wave in five is 1 to 8 bytes long, so very short waves and zero-length mixes come up
    // often.
    int32_t length = Chance(20) ? 1 + Pick(8) : 1 + Pick(6000);
    std::vector<uint8_t> samples(static_cast<std::size_t>(length));
    int style = Pick(3);
    for (uint8_t& sample : samples) {
      // Loud waves make the sums clip; quiet ones stay near silence.
      sample = style == 0   ? static_cast<uint8_t>(Pick(256))
               : style == 1 ? (Chance(50) ? 255 : 0)
                            : static_cast<uint8_t>(120 + Pick(16));
    }
    return harness_.NewWave(std::move(samples));
  }

  void StartSession() {
    std::ostringstream settings;
    // Randomises the session settings: position 0 or 1, Remix 1 or 2, 2 to 6 blocks, a block
    // length of 512 to 4096 or 0, and a rate of 11 (50%), 22 (25%) or 44 (25%).
    settings << "[default]\nGoodWavePos=" << Pick(2) << "\nRemix=" << 1 + Pick(2)
             << "\nWaveBlocks=" << 2 + Pick(5) << "\nWaveBlockLen=" << (Chance(50) ? 512 + Pick(3585) : 0)
             << "\nSamplesPerSec="
             << (Chance(50)   ? 11
                 : Chance(50) ? 22
                              : 44)
             << "\n";
    harness_.WriteSettings(settings.str());
    MixerConfig config{10, cfChannels, static_cast<uint16_t>(1 + Pick(2)), 0};
    session_ = WaveMixInitWithConfig(&config);
    // Opens between 1 and kChannelCount channels by count.
    WaveMixChannelOpen(session_, 1 + Pick(kChannelCount), ocCount);
    WaveMixActivate(session_, true);
  }

  // One random operation; its failures are the mixer's to report, as long as they are its own.
  std::string Step() {
    std::ostringstream text;
    // Errors the mixer throws as EWaveMixError are expected answers to bad input and go into the
    // log text; any other exception escapes the run.
    try {
      // kind is drawn from 0 to 99, so the branches below run with these odds: play 35%, play time
      // 20%, deliver 10%, flush 8%, close 5%, open 8%, unload 4%, (de)activate 5%, refused write
      // 2% and restart 3%.
      int kind = Pick(100);
      if (kind < 35) {
        PlayRequest request;
        // Deliberately bad input: a null session in 2% of requests, a channel from -2 to 9 in 3%,
        // and a null wave in 1%.
        request.hMixSession = Chance(2) ? nullptr : session_;
        request.channel = Chance(3) ? Pick(12) - 2 : Pick(kChannelCount);
        request.wave = Chance(1) ? nullptr : waves_[static_cast<std::size_t>(Pick(kWaves))];
        request.flags = static_cast<uint32_t>(Pick(16));
        // All 16 flag combinations are drawn, then pfWait is cleared in a further 30% so that
        // waits are not too common.
        if (Chance(30)) request.flags &= ~pfWait;
        const uint16_t loops[] = {0, 0, 0, 1, 2, 5, wavemix::kLoopForever};
        // Three of the seven entries are 0, so most requests play once.
        request.loops = loops[Pick(7)];
        request.notifyWnd = Chance(50) ? harness_.notifyWindow() : 0;
        text << "play channel " << request.channel << " flags " << request.flags << " loops "
             << request.loops;
        WaveMixPlay(&request);
      } else if (kind < 55) {
        std::size_t bytes = static_cast<std::size_t>(Pick(3 * 4096));
        text << "play time " << bytes;
        // The clock moves on by 0 to 299 whether or not a device is open.
        harness_.clock.advance(static_cast<uint32_t>(Pick(300)));
        // Play time is only given while a device is open.
        if (harness_.backend.openDevice() != nullptr) {
          if (Chance(50)) {
            harness_.Play(bytes);
          } else {
            harness_.Device().advance(bytes);
          }
        }
      } else if (kind < 65) {
        text << "deliver";
        if (Chance(50)) {
          harness_.windows.deliverOne();
        } else {
          harness_.windows.deliverAll();
        }
      } else if (kind < 73) {
        int32_t channel = Chance(5) ? 9 : Pick(kChannelCount);
        uint32_t flags = static_cast<uint32_t>(Pick(4));
        text << "flush " << channel << " flags " << flags;
        WaveMixChannelFlush(session_, channel, flags);
      } else if (kind < 78) {
        // Often the channel of a held request, which must then be dropped.
        int32_t channel = session_->pending != nullptr && Chance(50) ? session_->pending->params.channel
                                                                     : Pick(kChannelCount);
        uint32_t flags = Chance(20) ? fcAll : 0;
        text << "close " << channel << " flags " << flags;
        WaveMixChannelClose(session_, channel, flags);
      } else if (kind < 86) {
        // Both the mode (-1 to 3) and the number (-1 to 8) include out-of-range values.
        int32_t mode = Pick(5) - 1;
        int32_t number = Pick(10) - 1;
        text << "open " << number << " mode " << mode;
        WaveMixChannelOpen(session_, number, mode);
      } else if (kind < 90) {
        // Often the wave of a held request, which must then be dropped.
        std::size_t index = static_cast<std::size_t>(Pick(kWaves));
        if (session_->pending != nullptr && Chance(50)) {
          auto held = std::find(waves_.begin(), waves_.end(), session_->pending->wave);
          if (held != waves_.end()) index = static_cast<std::size_t>(held - waves_.begin());
        }
        text << "unload wave " << index;
        LoadedWave* wave = waves_[index];
        // The replacement is made before the unload, so waves_ keeps kWaves usable waves
        // throughout.
        waves_[index] = NewWave();
        harness_.Unload(session_, wave);
      } else if (kind < 95) {
        bool activate = Chance(60);
        text << (activate ? "activate" : "deactivate");
        WaveMixActivate(session_, activate);
      } else if (kind < 97) {
        text << "refuse one write";
        // Sets the device to refuse writes, delivers the posted notices and plays 4096 bytes so
        // that a write is attempted, then lets writes succeed again.
        harness_.backend.devices[0].writeError = wavemix::WAVE_ERR_NOMEM;
        harness_.windows.deliverAll();
        if (harness_.backend.openDevice() != nullptr) harness_.Play(4096);
        harness_.backend.devices[0].writeError = wavemix::WAVE_OK;
      } else {
        text << "restart session";
        WaveMixEndSession(session_);
        StartSession();
      }
    } catch (const EWaveMixError& error) {
      // If the mixer threw during the refused-write step, writeError would otherwise stay set for
      // every later step.
      harness_.backend.devices[0].writeError = wavemix::WAVE_OK;
      text << " -> " << error.what();
    }
    return text.str();
  }

  // Called by the device as it accepts a block: the block must hold the byte-by-byte mix of the
  // queues as they stand, at the stream positions it was filled for.
  void CheckWrite(const wavemix::WaveHeader& header) {
    const MixBlock* block = nullptr;
    // Identifies the block by the address of its header; a header that belongs to no block is a
    // fault.
    for (const MixBlock* candidate : engine.blocks) {
      if (candidate != nullptr && &candidate->header == &header) block = candidate;
    }
    if (block == nullptr) {
      writeFault_ = "the device was given a header that is not a block";
      return;
    }
    const MixerSession& session = *engine.currentSession;
    // The expected bytes are recomputed from the session's queues as they stand now, for the
    // block's start position and length.
    std::vector<uint8_t> expected =
        ReferenceBlock(session, block->startPos, static_cast<int32_t>(header.dwBufferLength));
    std::vector<uint8_t> actual(header.lpData, header.lpData + header.dwBufferLength);
    // Only the first write fault is kept, because later ones usually follow from it.
    if (actual != expected && writeFault_.empty()) {
      auto mismatch = std::mismatch(actual.begin(), actual.end(), expected.begin());
      writeFault_ = "block at " + std::to_string(block->startPos) + " differs from the reference at byte " +
                    std::to_string(mismatch.first - actual.begin());
    }
    // A block written behind others still at the device follows the last one written without gap
    // or overlap, unless the device was reset or refused a block meanwhile.
    const wavemix::MemoryWaveOut& device = *harness_.backend.openDevice();
    // A change in opens, resets or refused writes starts a new stream, in which the next block
    // need not follow the last one.
    Stream stream{harness_.backend.opens(), device.resets(), device.refusedWrites()};
    // The block at the playing head has nothing before it at the device, so only blocks queued
    // behind it must continue the stream. For example, after a block at 2048 of 2048 bytes, the
    // next must start at 4096.
    bool behindOthers = engine.playingHead != block;
    if (behindOthers && stream == lastStream_ && block->startPos != lastEnd_ && writeFault_.empty()) {
      writeFault_ = "block at " + std::to_string(block->startPos) + " does not follow the block ending at " +
                    std::to_string(lastEnd_);
    }
    lastStream_ = stream;
    lastEnd_ = block->startPos + static_cast<int32_t>(header.dwBufferLength);
    ++writesChecked_;
  }

  // Walks a singly linked list of nodes, marking each in `seen`; reports a node met twice.
  static std::string Account(PlayNode* first, std::vector<int>& seen, const char* where) {
    for (PlayNode* node = first; node != nullptr; node = node->next) {
      std::ptrdiff_t index = node - engine.nodePool;
      if (index < 0 || index >= kNodeCount) return std::string("a foreign node in ") + where;
      if (seen[static_cast<std::size_t>(index)]++ != 0) return std::string("node met twice in ") + where;
    }
    return "";
  }

  // The pending ring runs from the oldest (pending->next) round to the newest (pending).
  static std::string AccountRing(PlayNode* newest, std::vector<int>& seen) {
    if (newest == nullptr) return "";
    PlayNode* node = newest->next;
    // At most kNodeCount + 1 steps, so a ring that never returns to newest ends with an error
    // instead of looping.
    for (int steps = 0; steps <= kNodeCount; ++steps) {
      if (node == nullptr) return "the pending ring is broken";
      std::ptrdiff_t index = node - engine.nodePool;
      if (index < 0 || index >= kNodeCount) return "a foreign node in the pending ring";
      if (seen[static_cast<std::size_t>(index)]++ != 0) return "node met twice in the pending ring";
      if (node == newest) return "";
      node = node->next;
    }
    return "the pending ring does not close";
  }

  // Every node must be met exactly once across the free pool, the open channel queues and the
  // pending ring. Duplicates are reported as they are met, so a count of ones below kNodeCount
  // means some node was reached from nowhere.
  std::string CheckState() {
    std::vector<int> seen(kNodeCount, 0);
    std::string fault = Account(engine.freeNodes, seen, "the free pool");
    const MixerSession* session = engine.currentSession;
    if (fault.empty() && session != nullptr) {
      int open = 0;
      for (int channel = 0; channel < kChannelCount && fault.empty(); ++channel) {
        // A closed channel's head is not a queue and is not walked.
        if (IsClosed(session->channels[channel])) continue;
        ++open;
        fault = Account(session->channels[channel], seen, "a channel queue");
        for (PlayNode* node = session->channels[channel]; fault.empty() && node != nullptr;
             node = node->next) {
          if (node->params.channel != channel) fault = "a node on a channel other than its own";
        }
      }
      // Every open channel counts here, whether its queue is empty or not.
      if (fault.empty() && open != session->openChannels)
        fault = "openChannels does not count the open channels";
      if (fault.empty()) fault = AccountRing(session->pending, seen);
    }
    if (fault.empty() && std::count(seen.begin(), seen.end(), 1) != kNodeCount) {
      fault = "only " + std::to_string(std::count(seen.begin(), seen.end(), 1)) +
              " of the nodes are accounted for";
    }
    if (fault.empty()) fault = CheckPlayingQueue();
    return fault;
  }

  // The playing queue holds no block twice and no free block, and its tail is its last block. When
  // the queue is empty, the tail must be null.
  static std::string CheckPlayingQueue() {
    std::vector<const MixBlock*> queued;
    const MixBlock* last = nullptr;
    for (const MixBlock* block = engine.playingHead; block != nullptr; block = block->nextPlaying) {
      if (std::find(queued.begin(), queued.end(), block) != queued.end())
        return "a block stands twice in the playing queue";
      if (block->isFree != 0) return "a free block stands in the playing queue";
      queued.push_back(block);
      last = block;
    }
    if (engine.playingTail != last) return "the playing queue's tail is not its last block";
    return "";
  }

  SessionHarness harness_;
  std::mt19937 random_;
  std::vector<LoadedWave*> waves_;
  HMixSession session_ = nullptr;
  std::deque<std::string> log_;
  std::string writeFault_;
  struct Stream {
    int opens;
    int resets;
    int refused;
    bool operator==(const Stream&) const = default;
  };
  // opens starts at -1, so the first write never matches a previous stream.
  Stream lastStream_{-1, 0, 0};
  int32_t lastEnd_ = 0;
  int writesChecked_ = 0;
};

class SequenceTest : public testing::TestWithParam<uint32_t> {};

TEST_P(SequenceTest, RandomOperationsKeepTheEngineConsistentAndTheOutputExact) {
  SequenceRun run(GetParam());
  run.Run();
}

// Each seed gives a fixed sequence of operations, so a failing seed repeats exactly.
INSTANTIATE_TEST_SUITE_P(Seeds, SequenceTest, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
