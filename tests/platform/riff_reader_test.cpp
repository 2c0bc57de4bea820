// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The RIFF reader over memory images and files built in the test.

#include "wavemix/riff_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/wave_builder.h"

namespace {

using wavemix::MakeFourCC;
using wavemix::RiffChunk;
using wavemix::RiffReader;
using wavebuild::Bytes;
using wavebuild::Chunk;
using wavebuild::ChunkClaiming;
using wavebuild::Join;
using wavebuild::Riff;

// RIFF tags compared as 32-bit codes; the tests pass these to descendRiff and findChunk.
const uint32_t kWave = MakeFourCC('W', 'A', 'V', 'E');
const uint32_t kFmt = MakeFourCC('f', 'm', 't', ' ');
const uint32_t kData = MakeFourCC('d', 'a', 't', 'a');

// Characters are packed low byte first: 'R' (0x52) is the lowest byte and the last 'F' (0x46) the
// highest, so the code matches the bytes as stored in a file.
TEST(RiffReader, FourCharacterCodesKeepTheFirstCharacterInTheLowestByte) {
  EXPECT_EQ(MakeFourCC('R', 'I', 'F', 'F'), 0x46464952u);
  EXPECT_EQ(kFmt, 0x20746D66u);
}

// LIST (3 bytes) and fmt (5 bytes) are odd-sized, so the walk must step over a pad byte after
// each. The empty junk chunk lies between fmt and data.
TEST(RiffReader, WalksFormatThenDataAcrossOddSizedChunks) {
  Bytes image = Riff("WAVE", Join({Chunk("LIST", {1, 2, 3}), Chunk("fmt ", {10, 11, 12, 13, 14}),
                                   Chunk("junk", {}), Chunk("data", {7, 8, 9})}));
  RiffReader reader;
  ASSERT_TRUE(reader.openMemory(image.data(), int64_t(image.size())));
  RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  EXPECT_EQ(riff.fccType, kWave);
  // The RIFF chunk's data begins right after its 8-byte "RIFF"+size header; the form type occupies
  // the first four bytes of that data.
  EXPECT_EQ(riff.dataOffset, 8u);
  ASSERT_TRUE(reader.findChunk(fmt, riff, kFmt));
  EXPECT_EQ(fmt.cksize, 5u);
  uint8_t two[2];
  // Only 2 of fmt's 5 bytes are read.
  ASSERT_EQ(reader.read(two, 2), 2u);
  EXPECT_EQ(two[0], 10);
  // ascend skips the 3 unread bytes and the pad byte, so the next search starts at the chunk that
  // follows.
  reader.ascend(fmt);
  ASSERT_TRUE(reader.findChunk(data, riff, kData));
  EXPECT_EQ(data.cksize, 3u);
  uint8_t three[3];
  ASSERT_EQ(reader.read(three, 3), 3u);
  EXPECT_EQ(Bytes(three, three + 3), (Bytes{7, 8, 9}));
}

// Here data comes before fmt. Finding fmt passes over data, and the later search for data starts
// after fmt, so it fails.
TEST(RiffReader, SearchesOnlyForwardFromTheCurrentChunk) {
  Bytes image = Riff("WAVE", Join({Chunk("data", {1, 2}), Chunk("fmt ", Bytes(16, 0))}));
  RiffReader reader;
  ASSERT_TRUE(reader.openMemory(image.data(), int64_t(image.size())));
  RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  ASSERT_TRUE(reader.findChunk(fmt, riff, kFmt));
  reader.ascend(fmt);
  EXPECT_FALSE(reader.findChunk(data, riff, kData));
}

// descendRiff passes over a RIFF of another form type and a plain JUNK chunk at the top level
// before it finds the WAVE form.
TEST(RiffReader, FindsTheWaveFormAmongTopLevelChunks) {
  Bytes image =
      Join({Riff("AVI ", Chunk("data", {1})), Chunk("JUNK", {0}), Riff("WAVE", Chunk("fmt ", {5}))});
  RiffReader reader;
  ASSERT_TRUE(reader.openMemory(image.data(), int64_t(image.size())));
  RiffChunk riff, fmt;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  ASSERT_TRUE(reader.findChunk(fmt, riff, kFmt));

  // Reopening resets the reader on a new image; a lone AVI form holds no WAVE form.
  Bytes other = Riff("AVI ", Chunk("fmt ", {5}));
  ASSERT_TRUE(reader.openMemory(other.data(), int64_t(other.size())));
  EXPECT_FALSE(reader.descendRiff(riff, kWave));
}

// The size 4 + 10 covers the form type plus fmt's 8-byte header and 2 bytes. The data chunk sits
// in the stream but past that claimed end, so the search inside the RIFF chunk stops before it.
TEST(RiffReader, ChunksOutsideTheirParentAreNotFound) {
  Bytes chunks = Join({Chunk("fmt ", {1, 2}), Chunk("data", {3, 4})});
  // The RIFF chunk claims only its form type and the format chunk.
  Bytes image = ChunkClaiming("RIFF", 4 + 10, Join({Bytes{'W', 'A', 'V', 'E'}, chunks}));
  RiffReader reader;
  ASSERT_TRUE(reader.openMemory(image.data(), int64_t(image.size())));
  RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  ASSERT_TRUE(reader.findChunk(fmt, riff, kFmt));
  reader.ascend(fmt);
  EXPECT_FALSE(reader.findChunk(data, riff, kData));
}

// The RIFF's claimed size would reach far past the end, yet descending still succeeds.
TEST(RiffReader, ClaimedSizesBeyondTheStreamAreNeverTrusted) {
  // The RIFF chunk and the data chunk both claim about 4 GiB; a chunk claiming that much ends the search.
  Bytes image = Join({ChunkClaiming("RIFF", 0xFFFFFFFF, Bytes{'W', 'A', 'V', 'E'}),
                      ChunkClaiming("data", 0xFFFFFFF0, {1, 2, 3, 4}), Chunk("fmt ", {})});
  RiffReader reader;
  ASSERT_TRUE(reader.openMemory(image.data(), int64_t(image.size())));
  RiffChunk riff, data, fmt;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  ASSERT_TRUE(reader.findChunk(data, riff, kData));
  EXPECT_EQ(data.cksize, 0xFFFFFFF0u);
  // What can be read is capped by the stream, not the claim: 4 data bytes plus the 8-byte header
  // of the empty fmt chunk after them make 12.
  EXPECT_EQ(reader.bytesAvailable(data), 4u + 8u);
  uint8_t buffer[64];
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 12u);
  // Once the stream is exhausted, reads return 0 rather than failing.
  EXPECT_EQ(reader.read(buffer, sizeof buffer), 0u);
  reader.ascend(data);
  // The fmt bytes were already consumed as part of data, so no search can reach them.
  EXPECT_FALSE(reader.findChunk(fmt, riff, kFmt));
}

// The header claims 4 bytes of form type, but only "WAV" follows.
TEST(RiffReader, ShortStreamsFindNothing) {
  Bytes truncated = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V'};
  RiffReader reader;
  RiffChunk riff;
  ASSERT_TRUE(reader.openMemory(truncated.data(), int64_t(truncated.size())));
  EXPECT_FALSE(reader.descendRiff(riff, kWave));
  // An empty image opens, but no RIFF form can be found in it.
  ASSERT_TRUE(reader.openMemory(nullptr, 0));
  EXPECT_FALSE(reader.descendRiff(riff, kWave));
}

// A null pointer with a nonzero size fails to open and sets RIFF_ERR_CANNOTOPEN.
TEST(RiffReader, RefusesMemoryThatIsNotThere) {
  RiffReader reader;
  EXPECT_FALSE(reader.openMemory(nullptr, 10));
  EXPECT_EQ(reader.errorCode(), wavemix::RIFF_ERR_CANNOTOPEN);
  uint8_t byte = 0;
  // A negative size is refused too and leaves the reader closed.
  EXPECT_FALSE(reader.openMemory(&byte, -1));
  EXPECT_FALSE(reader.isOpen());
}

// Each test gets a unique, empty file from mkstemp. Its descriptor is closed at once, since only
// the path is used, and TearDown removes the file.
class RiffReaderFile : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/riff_reader_testXXXXXX";
    int fd = mkstemp(pattern);
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = pattern;
  }
  void TearDown() override { std::remove(path_.c_str()); }
  // Replaces the file's whole contents with bytes, written in binary mode.
  void Write(const Bytes& bytes) {
    FILE* file = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  std::string path_;
};

// The same walk as the memory tests, through openFile.
TEST_F(RiffReaderFile, ReadsTheSameAsMemory) {
  Write(Riff("WAVE", Join({Chunk("fmt ", {1, 2, 3}), Chunk("data", {4, 5, 6, 7})})));
  RiffReader reader;
  ASSERT_TRUE(reader.openFile(path_.c_str()));
  RiffChunk riff, fmt, data;
  ASSERT_TRUE(reader.descendRiff(riff, kWave));
  ASSERT_TRUE(reader.findChunk(fmt, riff, kFmt));
  reader.ascend(fmt);
  ASSERT_TRUE(reader.findChunk(data, riff, kData));
  uint8_t buffer[8];
  // The buffer asks for 8 bytes, but read stops at data's 4 bytes.
  ASSERT_EQ(reader.read(buffer, sizeof buffer), 4u);
  EXPECT_EQ(Bytes(buffer, buffer + 4), (Bytes{4, 5, 6, 7}));
}

// Headers that straddle the reader's 4096-byte window, and a data chunk larger than it.
TEST_F(RiffReaderFile, ReadsAcrossItsBufferAsMemoryDoes) {
  // 10001 bytes, more than two windows and odd-sized, filled with a pattern that shifts every 256
  // bytes, so a misplaced window shows as wrong bytes.
  Bytes data(10001);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7 + i / 256);
  // JUNK's 4071 bytes plus a pad take 4080, so fmt's header starts at 12 + 4080 = 4092 and
  // straddles byte 4096. fmt's data starts at 4100, and data's header at 8100.
  Bytes image =
      Riff("WAVE", Join({Chunk("JUNK", Bytes(4071, 1)), Chunk("fmt ", Bytes(4000, 2)), Chunk("data", data)}));
  Write(image);
  RiffReader fromFile, fromMemory;
  ASSERT_TRUE(fromFile.openFile(path_.c_str()));
  ASSERT_TRUE(fromMemory.openMemory(image.data(), int64_t(image.size())));
  // Both readers must give identical results for every step.
  for (RiffReader* reader : {&fromFile, &fromMemory}) {
    RiffChunk riff, fmt, chunk;
    ASSERT_TRUE(reader->descendRiff(riff, kWave));
    ASSERT_TRUE(reader->findChunk(fmt, riff, kFmt));
    EXPECT_EQ(fmt.dataOffset, 12u + 8u + 4072u + 8u);
    uint8_t first[3];
    ASSERT_EQ(reader->read(first, 3), 3u);
    EXPECT_EQ(first[2], 2);
    reader->ascend(fmt);
    ASSERT_TRUE(reader->findChunk(chunk, riff, kData));
    Bytes got(data.size() + 5);
    // The buffer has room for 5 extra bytes, and 10001 + 1 = 10002 are returned, the pad included.
    ASSERT_EQ(reader->read(got.data(), got.size()), data.size() + 1);  // with the pad byte
    got.resize(data.size());
    EXPECT_EQ(got, data);
  }
}

// A missing path gives RIFF_ERR_FILENOTFOUND, while a path that exists but is a folder gives
// RIFF_ERR_CANNOTOPEN.
TEST_F(RiffReaderFile, FailsOnMissingFilesAndFolders) {
  RiffReader reader;
  EXPECT_FALSE(reader.openFile((path_ + ".missing").c_str()));
  EXPECT_EQ(reader.errorCode(), wavemix::RIFF_ERR_FILENOTFOUND);
  EXPECT_FALSE(reader.openFile("/tmp"));
  EXPECT_EQ(reader.errorCode(), wavemix::RIFF_ERR_CANNOTOPEN);
  // A null path is refused; its error code is not checked.
  EXPECT_FALSE(reader.openFile(nullptr));
}

}  // namespace
