// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The SDL2 wave-output back-end, run through SDL's "dummy" driver (plays in real time into
// nothing) and its "disk" driver (writes what it plays to a file). The driver is chosen in the
// environment before each test starts SDL.

#include "wavemix/wave_out_sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "common/temporary_folder.h"
#include "wavemix/queued_notice_windows.h"

namespace wavemix {
namespace {

constexpr PcmWaveFormat kMono11025{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8};

// A block of sample bytes with its header, as the mixer keeps them.
struct Block {
  explicit Block(std::vector<uint8_t> bytes) : samples(std::move(bytes)) {
    header.lpData = samples.data();
    header.dwBufferLength = static_cast<uint32_t>(samples.size());
  }
  std::vector<uint8_t> samples;
  WaveHeader header;
};

// Passes everything on to a queue, and notes the name of each thread that posts.
class PosterNotingWindows final : public NoticeWindows {
 public:
  explicit PosterNotingWindows(NoticeWindows& queue) : queue_(queue) {}
  WindowHandle create(WindowProcedure procedure) override { return queue_.create(std::move(procedure)); }
  void destroy(WindowHandle window) override { queue_.destroy(window); }
  bool post(WindowHandle window, uint32_t message, uintptr_t wParam, uintptr_t lParam) override {
    char name[16] = "";
    pthread_getname_np(pthread_self(), name, sizeof name);
    {
      std::lock_guard lock(mutex_);
      posters_.insert(name);
    }
    return queue_.post(window, message, wParam, lParam);
  }
  std::set<std::string> posters() const {
    std::lock_guard lock(mutex_);
    return posters_;
  }

 private:
  NoticeWindows& queue_;
  mutable std::mutex mutex_;
  std::set<std::string> posters_;
};

class SdlWaveOutTest : public ::testing::Test {
 protected:
  void StartSdl(const char* driver, SoundLevel level = {}) {
    setenv("SDL_AUDIODRIVER", driver, 1);
    backend_ = std::make_unique<SdlWaveOutBackend>(std::string(), level);
    window_ = windows_.create([this](uint32_t message, uintptr_t, uintptr_t lParam) {
      if (message == wavemix::MM_WOM_DONE) done_.push_back(reinterpret_cast<const WaveHeader*>(lParam));
    });
  }

  void TearDown() override {
    device_.reset();
    backend_.reset();
  }

  void Open(const PcmWaveFormat& format = kMono11025) {
    ASSERT_EQ(backend_->open(device_, 0, format, posters_, window_), WAVE_OK);
    ASSERT_NE(device_, nullptr);
  }

  // Delivers posted notices until `last` has come back done and been reported, giving up after a
  // generous while. The device reports the blocks that finish together in one message, naming the
  // last of them.
  void AwaitDone(const WaveHeader& last) {
    for (int round = 0; round < 5000 && !Reported(last); ++round) {
      windows_.deliverAll();
      if (!Reported(last)) SDL_Delay(2);
    }
    windows_.deliverAll();
  }

  std::vector<uint8_t> RecordedOnDisk(SoundLevel level, std::vector<std::unique_ptr<Block>>& blocks);

  bool Reported(const WaveHeader& header) const {
    return (header.dwFlags & WHDR_DONE) && std::find(done_.begin(), done_.end(), &header) != done_.end();
  }

  QueuedNoticeWindows windows_;
  PosterNotingWindows posters_{windows_};
  WindowHandle window_ = 0;
  std::unique_ptr<SdlWaveOutBackend> backend_;
  std::unique_ptr<WaveOut> device_;
  std::vector<const WaveHeader*> done_;
};

// Device 0 is the desktop's default output, then come the outputs SDL lists (the dummy driver
// lists one).
TEST_F(SdlWaveOutTest, ListsTheDefaultOutputFirst) {
  StartSdl("dummy");
  ASSERT_EQ(backend_->deviceCount(), 2u);

  WaveOutCaps caps;
  ASSERT_EQ(backend_->deviceCaps(0, caps), WAVE_OK);
  EXPECT_STREQ(caps.szPname, "Default output");
  EXPECT_EQ(caps.dwSupport & WAVECAPS_SYNC, 0u);
  EXPECT_EQ(caps.wChannels, 2);

  ASSERT_EQ(backend_->deviceCaps(1, caps), WAVE_OK);
  EXPECT_GT(std::strlen(caps.szPname), 0u);
  EXPECT_LE(std::strlen(caps.szPname), 31u);
  EXPECT_STRNE(caps.szPname, "Default output");

  ASSERT_EQ(backend_->deviceCaps(WAVE_MAPPER, caps), WAVE_OK);
  EXPECT_STREQ(caps.szPname, "Default output");
}

// Without any sound driver the default output still opens: it plays into nothing at real-time
// pace, so blocks come back done and the byte count goes on, while it looks for an output.
TEST_F(SdlWaveOutTest, TheDefaultOutputPlaysIntoNothingWithoutADriver) {
  StartSdl("no-such-driver");
  ASSERT_EQ(backend_->deviceCount(), 1u);
  std::unique_ptr<WaveOut> named;
  EXPECT_EQ(backend_->open(named, 1, kMono11025, windows_, window_), WAVE_ERR_BADDEVICEID);
  Open();
  Block first(std::vector<uint8_t>(1100, 100));
  Block second(std::vector<uint8_t>(1100, 150));
  ASSERT_EQ(device_->prepareHeader(first.header), WAVE_OK);
  ASSERT_EQ(device_->prepareHeader(second.header), WAVE_OK);
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(device_->write(first.header), WAVE_OK);
  ASSERT_EQ(device_->write(second.header), WAVE_OK);

  AwaitDone(second.header);
  ASSERT_TRUE(Reported(second.header));
  EXPECT_TRUE(first.header.dwFlags & WHDR_DONE);
  // 2200 bytes at 11025 bytes a second take about 200 ms; never much less.
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
  uint32_t bytes = 0;
  ASSERT_EQ(device_->positionBytes(bytes), WAVE_OK);
  EXPECT_EQ(bytes, 2200u);
}

TEST(SdlBufferFrames, ClampsAndRoundsTheSetting) {
  struct Case {
    int setting;
    unsigned frames;
  };
  const Case cases[] = {
      {0, 128},   {-5, 64},   {1, 64},     {64, 64},     {100, 64},    {128, 128},
      {255, 128}, {256, 256}, {1000, 512}, {4096, 4096}, {5000, 4096}, {1 << 30, 4096},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SdlBufferFramesAt11025(c.setting), c.frames) << "setting " << c.setting;
  }
}

TEST_F(SdlWaveOutTest, AcceptsOnlyTheMixerFormats) {
  StartSdl("dummy");
  struct Case {
    PcmWaveFormat format;
    WaveResult expected;
  };
  const Case cases[] = {
      {{WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8}, WAVE_OK},
      {{WAVE_FORMAT_PCM, 2, 11025, 22050, 2, 8}, WAVE_OK},
      {{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8}, WAVE_OK},
      {{WAVE_FORMAT_PCM, 2, 44100, 88200, 2, 8}, WAVE_OK},
      {{WAVE_FORMAT_PCM, 1, 11025, 22050, 2, 16}, WAVE_ERR_BADFORMAT},
      {{WAVE_FORMAT_PCM, 1, 48000, 48000, 1, 8}, WAVE_ERR_BADFORMAT},
      {{WAVE_FORMAT_PCM, 3, 11025, 33075, 3, 8}, WAVE_ERR_BADFORMAT},
      {{2, 1, 11025, 11025, 1, 8}, WAVE_ERR_BADFORMAT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format.nChannels << " channels, " << c.format.nSamplesPerSec
                                    << " Hz, " << c.format.wBitsPerSample << " bits");
    EXPECT_EQ(backend_->queryFormat(0, c.format), c.expected);
  }
  EXPECT_EQ(backend_->queryFormat(3, kMono11025), WAVE_ERR_BADDEVICEID);
}

// Never SDL's audio thread: posting takes locks the game's thread holds, and a callback kept
// waiting there on a busy machine is heard as a break.
TEST_F(SdlWaveOutTest, OnlyTheKeeperThreadPostsWhilePlaying) {
  StartSdl("dummy");
  Open();
  Block first(std::vector<uint8_t>(600, 100));
  Block second(std::vector<uint8_t>(300, 150));
  ASSERT_EQ(device_->prepareHeader(first.header), WAVE_OK);
  ASSERT_EQ(device_->prepareHeader(second.header), WAVE_OK);
  ASSERT_EQ(device_->write(first.header), WAVE_OK);
  ASSERT_EQ(device_->write(second.header), WAVE_OK);

  AwaitDone(second.header);
  ASSERT_TRUE(Reported(second.header));
  EXPECT_EQ(posters_.posters(), std::set<std::string>{"wavemix keeper"});
}

// The mixer refills a block as soon as a reset returns: by then the audio thread must have let
// go of it. Run under ThreadSanitizer, a read after the reset shows up as a race.
TEST_F(SdlWaveOutTest, ResetLetsGoOfTheBlocksAtOnce) {
  StartSdl("dummy");
  Open();
  Block first(std::vector<uint8_t>(512, 1));
  Block second(std::vector<uint8_t>(512, 2));
  ASSERT_EQ(device_->prepareHeader(first.header), WAVE_OK);
  ASSERT_EQ(device_->prepareHeader(second.header), WAVE_OK);
  for (int round = 0; round < 40; ++round) {
    ASSERT_EQ(device_->write(first.header), WAVE_OK);
    ASSERT_EQ(device_->write(second.header), WAVE_OK);
    SDL_Delay(1 + round % 4);
    ASSERT_EQ(device_->reset(), WAVE_OK);
    EXPECT_TRUE(first.header.dwFlags & WHDR_DONE);
    EXPECT_TRUE(second.header.dwFlags & WHDR_DONE);
    std::fill(first.samples.begin(), first.samples.end(), static_cast<uint8_t>(round));
    std::fill(second.samples.begin(), second.samples.end(), static_cast<uint8_t>(round + 1));
    uint32_t bytes = 1;
    ASSERT_EQ(device_->positionBytes(bytes), WAVE_OK);
    EXPECT_EQ(bytes, 0u);
  }
  EXPECT_EQ(device_->unprepareHeader(first.header), WAVE_OK);
}

TEST(SoundServerBuffer, IsSixSdlBuffersUnlessThePlayerChoseOne) {
  const TemporaryFolder folder("zeru-server-buffer");
  struct Case {
    const char* settings;  // the settings file's text; nullptr: no file
    const char* chosen;    // PULSE_LATENCY_MSEC before; nullptr: not set
    const char* asked;     // PULSE_LATENCY_MSEC after
  };
  const Case cases[] = {
      {nullptr, nullptr, "70"},  // the default 128 frames: 6 x 11.6 ms
      {"[default]\nSdlBufferFrames=512\n", nullptr, "279"},
      {"[default]\nSdlBufferFrames=100\n", nullptr, "35"},  // rounded down to 64 frames
      {"[default]\nSdlBufferFrames=512\n", "200", "200"},
  };
  for (const Case& c : cases) {
    const auto file = folder / "WAVEMIX.INI";
    std::filesystem::remove(file);
    if (c.settings != nullptr) std::ofstream(file) << c.settings;
    if (c.chosen != nullptr) {
      setenv("PULSE_LATENCY_MSEC", c.chosen, 1);
    } else {
      unsetenv("PULSE_LATENCY_MSEC");
    }
    AskSoundServerBuffer(file.string());
    const char* asked = std::getenv("PULSE_LATENCY_MSEC");
    EXPECT_STREQ(asked, c.asked) << (c.settings ? c.settings : "no settings file");
  }
  unsetenv("PULSE_LATENCY_MSEC");
}

// What the disk driver recorded while `blocks` played at `level` and SDL then starved a while.
std::vector<uint8_t> SdlWaveOutTest::RecordedOnDisk(SoundLevel level, std::vector<std::unique_ptr<Block>>& blocks) {
  const TemporaryFolder folder("zeru-sdl-out");
  const auto file = folder / "output.raw";
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  StartSdl("disk", level);
  Open();
  if (device_ == nullptr) return {};
  for (auto& block : blocks) {
    EXPECT_EQ(device_->prepareHeader(block->header), WAVE_OK);
    EXPECT_EQ(device_->write(block->header), WAVE_OK);
  }
  AwaitDone(blocks.back()->header);
  EXPECT_TRUE(Reported(blocks.back()->header));
  // Let SDL hand out some starved buffers before closing.
  for (int round = 0; round < 20; ++round) SDL_Delay(2);
  device_.reset();
  backend_.reset();
  done_.clear();

  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// At full level the output is the blocks byte for byte; lower, each sample is the same share of
// its distance from silence (128); at 0 or muted, silence alone. The samples keep away from 128,
// also at half level, so that where the blocks start shows.
TEST_F(SdlWaveOutTest, OutputIsTheBlocksBetweenSilenceAtTheLevelAsked) {
  struct Case {
    SoundLevel level;
    int percent;  // of each sample's distance from silence expected; -1: exactly the blocks
  };
  for (const Case& c : {Case{{100, false}, -1}, Case{{50, false}, 50}, Case{{10, false}, 10},
                        Case{{0, false}, 0}, Case{{100, true}, 0}, Case{{50, true}, 0}}) {
    SCOPED_TRACE(testing::Message() << c.level.percent << "%" << (c.level.muted ? " muted" : ""));
    std::vector<uint8_t> written;
    std::vector<std::unique_ptr<Block>> blocks;
    for (int b = 0; b < 3; ++b) {
      std::vector<uint8_t> bytes(700 + 11 * b);
      for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>((i * (b + 3) + 1) % 100 + (i % 2 ? 156 : 0));
      written.insert(written.end(), bytes.begin(), bytes.end());
      blocks.push_back(std::make_unique<Block>(std::move(bytes)));
    }
    std::vector<uint8_t> expected = written;
    if (c.percent >= 0) {
      for (uint8_t& byte : expected) byte = static_cast<uint8_t>(128 + (byte - 128) * c.percent / 100);
    }
    const std::vector<uint8_t> output = RecordedOnDisk(c.level, blocks);
    std::vector<uint8_t> blocksAfter;
    for (const auto& block : blocks) blocksAfter.insert(blocksAfter.end(), block->samples.begin(), block->samples.end());
    EXPECT_EQ(written, blocksAfter) << "the mixer's blocks are left as they were written";

    ASSERT_GE(output.size(), written.size());
    const auto first = std::find_if(output.begin(), output.end(), [](uint8_t byte) { return byte != 128; });
    if (c.percent == 0) {
      EXPECT_EQ(first, output.end()) << "only silence is recorded";
      continue;
    }
    ASSERT_NE(first, output.end()) << "only silence was recorded";
    ASSERT_GE(static_cast<size_t>(output.end() - first), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first));
    EXPECT_TRUE(std::all_of(first + static_cast<std::ptrdiff_t>(expected.size()), output.end(),
                            [](uint8_t byte) { return byte == 128; }));
  }
}

}  // namespace
}  // namespace wavemix
