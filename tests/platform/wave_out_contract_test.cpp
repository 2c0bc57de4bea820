// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What every wave-output back-end does, as the mixer relies on it: run against the in-memory
// device and the SDL2 back-end on SDL's "dummy" driver (which plays in real time into nothing).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_held_blocks.h"
#include "wavemix/wave_out_memory.h"

#ifdef ZERU_TEST_SDL_BACKEND
#include <SDL.h>

#include "wavemix/wave_out_sdl.h"
#endif

namespace wavemix {

// The back-ends are named outside the anonymous namespace, for short test names.

// The in-memory device, whose play time passes when the test says so.
struct MemoryBack {
  MemoryWaveOutBackend backend;
  static constexpr int kRoundsToPlay = 1;
  void letPlay() {
    if (MemoryWaveOut* device = backend.openDevice()) device->playAll();
  }
};

#ifdef ZERU_TEST_SDL_BACKEND
struct DummyDriverChosen {
  DummyDriverChosen() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// The SDL2 back-end, whose play time passes in real time.
struct SdlBack : DummyDriverChosen {
  SdlWaveOutBackend backend;
  static constexpr int kRoundsToPlay = 5000;
  void letPlay() { SDL_Delay(2); }
};
#endif

namespace {

constexpr PcmWaveFormat kMono11025{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};

// A block of sample bytes with its header, as the mixer keeps them.
struct Block {
  explicit Block(std::size_t bytes, uint8_t fill = 100) : samples(bytes, fill) {
    header.lpData = samples.data();
    header.dwBufferLength = static_cast<uint32_t>(samples.size());
  }
  std::vector<uint8_t> samples;
  WaveHeader header;
};

template <typename Back>
class WaveOutContract : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = windows_.create([this](uint32_t message, uintptr_t, uintptr_t lParam) {
      if (message == MM_WOM_DONE) done_.push_back(reinterpret_cast<const WaveHeader*>(lParam));
    });
  }

  void TearDown() override { device_.reset(); }

  WaveOutBackend& Backend() { return back_.backend; }

  void Open() {
    ASSERT_EQ(Backend().open(device_, 0, kMono11025, windows_, window_), WAVE_OK);
    ASSERT_NE(device_, nullptr);
  }

  void PrepareAndWrite(Block& block) {
    ASSERT_EQ(device_->prepareHeader(block.header), WAVE_OK);
    ASSERT_EQ(device_->write(block.header), WAVE_OK);
  }

  // Lets play time pass and delivers the notices until `last` is done and a notice named it,
  // giving up after a generous while.
  void PlayUntilReported(const WaveHeader& last) {
    for (int round = 0; round < Back::kRoundsToPlay && !Reported(last); ++round) {
      back_.letPlay();
      windows_.deliverAll();
    }
  }

  bool Reported(const WaveHeader& header) const {
    return (header.dwFlags & WHDR_DONE) && std::find(done_.begin(), done_.end(), &header) != done_.end();
  }

  uint32_t Position() {
    uint32_t bytes = 12345;
    EXPECT_EQ(device_->positionBytes(bytes), WAVE_OK);
    return bytes;
  }

  Back back_;
  QueuedNoticeWindows windows_;
  WindowHandle window_ = 0;
  std::unique_ptr<WaveOut> device_;
  std::vector<const WaveHeader*> done_;
};

#ifdef ZERU_TEST_SDL_BACKEND
using Backs = ::testing::Types<MemoryBack, SdlBack>;
#else
// A build without SDL2 holds the contract on the in-memory device alone.
using Backs = ::testing::Types<MemoryBack>;
#endif
TYPED_TEST_SUITE(WaveOutContract, Backs);

TYPED_TEST(WaveOutContract, RefusesDevicesBeyondItsList) {
  WaveOutBackend& backend = this->Backend();
  const int beyond = static_cast<int>(backend.deviceCount());
  WaveOutCaps caps;
  EXPECT_EQ(backend.deviceCaps(WAVE_MAPPER, caps), WAVE_OK);
  EXPECT_EQ(backend.deviceCaps(beyond, caps), WAVE_ERR_BADDEVICEID);
  EXPECT_EQ(backend.deviceCaps(-2, caps), WAVE_ERR_BADDEVICEID);
  EXPECT_EQ(backend.queryFormat(beyond, kMono11025), WAVE_ERR_BADDEVICEID);
  std::unique_ptr<WaveOut> device;
  EXPECT_EQ(backend.open(device, beyond, kMono11025, this->windows_, this->window_), WAVE_ERR_BADDEVICEID);
  EXPECT_EQ(device, nullptr);
}

TYPED_TEST(WaveOutContract, PlaysBlocksInWriteOrderAndReportsThemDone) {
  this->Open();
  WaveOut& device = *this->device_;
  Block first(600, 100);
  Block second(300, 150);
  EXPECT_EQ(device.write(first.header), WAVE_ERR_UNPREPARED);
  // Paused, the device holds what is written.
  ASSERT_EQ(device.pause(), WAVE_OK);
  this->PrepareAndWrite(first);
  this->PrepareAndWrite(second);
  EXPECT_EQ(device.write(first.header), WAVE_ERR_STILLPLAYING);
  EXPECT_EQ(device.unprepareHeader(second.header), WAVE_ERR_STILLPLAYING);
  this->back_.letPlay();
  this->windows_.deliverAll();
  EXPECT_FALSE(first.header.dwFlags & WHDR_DONE);
  EXPECT_TRUE(this->done_.empty());
  EXPECT_EQ(this->Position(), 0u);

  ASSERT_EQ(device.restart(), WAVE_OK);
  this->PlayUntilReported(second.header);
  ASSERT_TRUE(this->Reported(second.header));
  EXPECT_TRUE(first.header.dwFlags & WHDR_DONE);
  // At most one notice a block; the last names the last block.
  EXPECT_LE(this->done_.size(), 2u);
  EXPECT_EQ(this->done_.back(), &second.header);
  EXPECT_EQ(this->Position(), 900u);
  EXPECT_EQ(device.unprepareHeader(first.header), WAVE_OK);
  EXPECT_FALSE(first.header.dwFlags & WHDR_PREPARED);
}

// A reset posts one notice for all the blocks it returns, naming the last: the receiver reads the
// done flags. The device plays again after a restart.
TYPED_TEST(WaveOutContract, ResetReturnsEveryHeldBlockWithOneNotice) {
  this->Open();
  WaveOut& device = *this->device_;
  ASSERT_EQ(device.pause(), WAVE_OK);
  Block first(2048, 1);
  Block second(2048, 2);
  for (Block* block : {&first, &second}) {
    this->PrepareAndWrite(*block);
    EXPECT_FALSE(block->header.dwFlags & WHDR_DONE);
  }
  EXPECT_EQ(device.unprepareHeader(first.header), WAVE_ERR_STILLPLAYING);

  ASSERT_EQ(device.reset(), WAVE_OK);
  EXPECT_TRUE(first.header.dwFlags & WHDR_DONE);
  EXPECT_TRUE(second.header.dwFlags & WHDR_DONE);
  this->windows_.deliverAll();
  EXPECT_EQ(this->done_, std::vector<const WaveHeader*>{&second.header});
  EXPECT_EQ(this->Position(), 0u);
  EXPECT_EQ(device.unprepareHeader(first.header), WAVE_OK);
  // A reset with nothing held posts nothing.
  ASSERT_EQ(device.reset(), WAVE_OK);
  this->windows_.deliverAll();
  EXPECT_EQ(this->done_.size(), 1u);

  ASSERT_EQ(device.restart(), WAVE_OK);
  ASSERT_EQ(device.write(second.header), WAVE_OK);
  this->done_.clear();
  this->PlayUntilReported(second.header);
  ASSERT_EQ(this->done_, std::vector<const WaveHeader*>{&second.header});
  EXPECT_EQ(this->Position(), 2048u);
}

TYPED_TEST(WaveOutContract, HoldsAtMostItsCapacity) {
  this->Open();
  WaveOut& device = *this->device_;
  ASSERT_EQ(device.pause(), WAVE_OK);
  std::vector<std::unique_ptr<Block>> blocks;
  for (std::size_t i = 0; i <= HeldBlocks::kCapacity; ++i) {
    blocks.push_back(std::make_unique<Block>(16));
    ASSERT_EQ(device.prepareHeader(blocks.back()->header), WAVE_OK);
  }
  for (std::size_t i = 0; i < HeldBlocks::kCapacity; ++i) ASSERT_EQ(device.write(blocks[i]->header), WAVE_OK);
  EXPECT_EQ(device.write(blocks.back()->header), WAVE_ERR_NOMEM);
  ASSERT_EQ(device.reset(), WAVE_OK);
  EXPECT_EQ(device.write(blocks.back()->header), WAVE_OK);
  ASSERT_EQ(device.reset(), WAVE_OK);
  for (auto& block : blocks) EXPECT_EQ(device.unprepareHeader(block->header), WAVE_OK);
}

}  // namespace
}  // namespace wavemix
