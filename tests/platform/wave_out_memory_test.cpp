// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "wavemix/queued_notice_windows.h"

namespace {

using wavemix::MemoryDeviceDescription;
using wavemix::MemoryWaveOut;
using wavemix::MemoryWaveOutBackend;
using wavemix::PcmWaveFormat;
using wavemix::QueuedNoticeWindows;
using wavemix::WaveHeader;

// Mono 8-bit PCM at 11025 Hz: one byte a frame, so every byte count and position below is also a
// sample count.
PcmWaveFormat MonoFormat() { return {wavemix::WAVE_FORMAT_PCM, 1, 11025, 11025, 1, 8}; }

// What the window procedure received for one delivered message; wParam is not kept.
struct Notice {
  uint32_t message;
  uintptr_t lParam;
};

// Each test opens device 0 with window_ as the receiver, and notices_ collects every delivered
// message in the order it was delivered.
class MemoryWaveOutTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = windows_.create([this](uint32_t message, uintptr_t, uintptr_t lParam) {
      notices_.push_back({message, lParam});
    });
  }

  // The backend hands ownership out through `out`, and device_ keeps it so the device stays open
  // for the whole test. openDevice() gives the same open device as a MemoryWaveOut, whose test
  // controls (advance, loseOutput, played) the tests drive.
  MemoryWaveOut& Open() {
    std::unique_ptr<wavemix::WaveOut> out;
    EXPECT_EQ(backend_.open(out, 0, MonoFormat(), windows_, window_), wavemix::WAVE_OK);
    device_ = std::move(out);
    return *backend_.openDevice();
  }

  // Refills buffer `index` (0 to 2) with `bytes` copies of `fill` and points its header at the new
  // data; the header's flags are left as they were.
  WaveHeader& Block(int index, std::size_t bytes, uint8_t fill) {
    data_[index].assign(bytes, fill);
    headers_[index].lpData = data_[index].data();
    headers_[index].dwBufferLength = static_cast<uint32_t>(bytes);
    return headers_[index];
  }

  MemoryWaveOutBackend backend_;
  QueuedNoticeWindows windows_;
  wavemix::WindowHandle window_ = 0;
  std::unique_ptr<wavemix::WaveOut> device_;
  std::vector<uint8_t> data_[3];
  // The headers live as long as the fixture, so the addresses the device posts back as lParam stay
  // valid until the end of the test.
  WaveHeader headers_[3];
  std::vector<Notice> notices_;
};

TEST_F(MemoryWaveOutTest, QueriesReportWhatTheTestSet) {
  // The caps name is cut to 31 bytes, as the strlen check below shows.
  backend_.devices = {MemoryDeviceDescription::named("A name that is longer than thirty-one bytes", 1, true)};
  backend_.devices[0].acceptedFormats = {MonoFormat()};
  wavemix::WaveOutCaps caps;
  ASSERT_EQ(backend_.deviceCaps(0, caps), wavemix::WAVE_OK);
  EXPECT_EQ(std::strlen(caps.szPname), 31u);
  EXPECT_EQ(caps.dwSupport, wavemix::WAVECAPS_SYNC);
  EXPECT_EQ(caps.wChannels, 1);
  EXPECT_EQ(backend_.deviceCaps(1, caps), wavemix::WAVE_ERR_BADDEVICEID);
  // The mapper answers under its own name even though only one device is listed.
  EXPECT_EQ(backend_.deviceCaps(wavemix::WAVE_MAPPER, caps), wavemix::WAVE_OK);
  EXPECT_STREQ(caps.szPname, "Memory Wave Mapper");

  PcmWaveFormat stereo = MonoFormat();
  stereo.nChannels = 2;
  EXPECT_EQ(backend_.queryFormat(0, MonoFormat()), wavemix::WAVE_OK);
  EXPECT_EQ(backend_.queryFormat(0, stereo), wavemix::WAVE_ERR_BADFORMAT);
  std::unique_ptr<wavemix::WaveOut> out;
  EXPECT_EQ(backend_.open(out, 0, stereo, windows_, window_), wavemix::WAVE_ERR_BADFORMAT);
  // With openError set, open fails with that code and leaves `out` empty.
  backend_.devices[0].openError = wavemix::WAVE_ERR_ALLOCATED;
  EXPECT_EQ(backend_.open(out, 0, MonoFormat(), windows_, window_), wavemix::WAVE_ERR_ALLOCATED);
  EXPECT_EQ(out, nullptr);
}

TEST_F(MemoryWaveOutTest, PlaysBlocksInWriteOrderAndPostsOneNoticeEach) {
  MemoryWaveOut& device = Open();
  WaveHeader& a = Block(0, 4, 1);
  WaveHeader& b = Block(1, 3, 2);
  ASSERT_EQ(device.prepareHeader(a), wavemix::WAVE_OK);
  ASSERT_EQ(device.prepareHeader(b), wavemix::WAVE_OK);
  ASSERT_EQ(device.write(a), wavemix::WAVE_OK);
  ASSERT_EQ(device.write(b), wavemix::WAVE_OK);
  // received() records the bytes as they were at write time (all 1), while played() shows 9: the
  // device reads the block only when it plays it.
  data_[0][0] = 9;  // the device keeps what it was given; it plays what the block holds when played

  // advance(n) plays up to n bytes and returns how many it played: 3 of a's 4 bytes, then a's last
  // byte and b's first, which makes a done.
  EXPECT_EQ(device.advance(3), 3u);
  EXPECT_EQ(a.dwFlags & wavemix::WHDR_DONE, 0u);
  EXPECT_EQ(device.advance(2), 2u);
  EXPECT_NE(a.dwFlags & wavemix::WHDR_DONE, 0u);
  EXPECT_EQ(b.dwFlags & wavemix::WHDR_DONE, 0u);

  device.pause();
  EXPECT_EQ(device.advance(10), 0u);
  device.restart();
  // Only 2 of b's 3 bytes were left, so position is 4 + 3 = 7.
  EXPECT_EQ(device.advance(10), 2u);  // runs dry
  uint32_t position = 0;
  device.positionBytes(position);
  EXPECT_EQ(position, 7u);

  EXPECT_EQ(device.received(), (std::vector<uint8_t>{1, 1, 1, 1, 2, 2, 2}));
  EXPECT_EQ(device.played(), (std::vector<uint8_t>{9, 1, 1, 1, 2, 2, 2}));
  // Exactly one MM_WOM_DONE per block, with lParam the header's address, in write order.
  EXPECT_EQ(windows_.deliverAll(), 2u);
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_EQ(notices_[0].message, wavemix::MM_WOM_DONE);
  EXPECT_EQ(notices_[0].lParam, reinterpret_cast<uintptr_t>(&a));
  EXPECT_EQ(notices_[1].lParam, reinterpret_cast<uintptr_t>(&b));
}

// A block played in part comes back too; the device closes tidily afterwards.
TEST_F(MemoryWaveOutTest, ResetReturnsEveryHeldBlockAndRestartsTheCount) {
  MemoryWaveOut& device = Open();
  WaveHeader& a = Block(0, 4, 1);
  WaveHeader& b = Block(1, 4, 2);
  device.prepareHeader(a);
  device.prepareHeader(b);
  device.write(a);
  device.write(b);
  // a is half played, yet the reset marks both blocks done, posts a single notice, and sets
  // position back to 0.
  device.advance(2);
  ASSERT_EQ(device.reset(), wavemix::WAVE_OK);
  EXPECT_NE(a.dwFlags & wavemix::WHDR_DONE, 0u);
  EXPECT_NE(b.dwFlags & wavemix::WHDR_DONE, 0u);
  EXPECT_EQ(device.position(), 0u);
  EXPECT_EQ(device.queuedBlocks(), 0u);
  EXPECT_EQ(windows_.queuedCount(), 1u);  // one for the reset, as a real device posts
  device.unprepareHeader(a);
  device.unprepareHeader(b);
  // Releasing the owning pointer closes the device; because both headers were unprepared first,
  // the close is counted as tidy.
  device_.reset();
  EXPECT_EQ(backend_.openDevice(), nullptr);
  EXPECT_EQ(backend_.closes(), 1);
  EXPECT_EQ(backend_.untidyCloses(), 0);
}

TEST_F(MemoryWaveOutTest, ALostOutputPlaysOnIntoNothing) {
  MemoryWaveOut& device = Open();
  WaveHeader& a = Block(0, 4, 1);
  WaveHeader& b = Block(1, 4, 2);
  WaveHeader& c = Block(2, 4, 3);
  for (WaveHeader* header : {&a, &b, &c}) {
    device.prepareHeader(*header);
    ASSERT_EQ(device.write(*header), wavemix::WAVE_OK);
  }
  device.advance(2);
  // Of the 12 bytes written, 2 of a are played before the loss. The next 4 (a's last 2 and b's
  // first 2) play into nothing, but a still comes back done.
  device.loseOutput();
  EXPECT_TRUE(device.outputLost());
  EXPECT_EQ(device.advance(4), 4u);  // the rest of a and half of b, heard nowhere
  EXPECT_NE(a.dwFlags & wavemix::WHDR_DONE, 0u);
  // b's last byte changes before it is played, so 7 is what is heard. After the regain, playAll
  // plays the remaining 6 bytes (2, 7 and c's four 3s), and position counts all 12 bytes.
  data_[1][3] = 7;
  device.regainOutput();
  EXPECT_EQ(device.playAll(), 6u);

  EXPECT_EQ(device.played(), (std::vector<uint8_t>{1, 1, 2, 7, 3, 3, 3, 3}));
  EXPECT_EQ(device.playedIntoNothing(), 4u);
  EXPECT_EQ(device.position(), 12u);
  EXPECT_EQ(windows_.deliverAll(), 3u);
  EXPECT_EQ(device.queuedBlocks(), 0u);
}

TEST_F(MemoryWaveOutTest, RefusesPreparationAndWritesWhenTold) {
  backend_.devices[0].prepareError = wavemix::WAVE_ERR_NOMEM;
  // The first prepare succeeds and the second fails with the set error, because devices[0] exists
  // before any open.
  backend_.devices[0].preparesBeforeFailure = 1;
  MemoryWaveOut& device = Open();
  EXPECT_EQ(device.prepareHeader(Block(0, 1, 0)), wavemix::WAVE_OK);
  EXPECT_EQ(device.prepareHeader(Block(1, 1, 0)), wavemix::WAVE_ERR_NOMEM);
  backend_.devices[0].writeError = 5;
  // A write failure returns the configured code unchanged and records no bytes.
  EXPECT_EQ(device.write(headers_[0]), 5u);
  EXPECT_TRUE(device.received().empty());
}

TEST(QueuedNoticeWindowsTest, DestroyingAWindowDropsItsMessages) {
  QueuedNoticeWindows windows;
  std::vector<uintptr_t> seen;
  auto record = [&seen](uint32_t, uintptr_t wParam, uintptr_t) { seen.push_back(wParam); };
  wavemix::WindowHandle first = windows.create(record);
  wavemix::WindowHandle second = windows.create(record);
  EXPECT_TRUE(windows.post(first, 1, 10, 0));
  EXPECT_TRUE(windows.post(second, 1, 20, 0));
  EXPECT_TRUE(windows.post(first, 1, 11, 0));
  // Destroying `first` drops its queued messages (10 and 11) and makes later posts to it fail, so
  // only 20 is delivered.
  windows.destroy(first);
  EXPECT_FALSE(windows.post(first, 1, 12, 0));
  EXPECT_EQ(windows.deliverAll(), 1u);
  EXPECT_EQ(seen, std::vector<uintptr_t>{20});
  // Once creation is told to fail, create returns handle 0.
  windows.setCreationFails(true);
  EXPECT_EQ(windows.create(record), 0u);
}

}  // namespace
