// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// WaveMixLoadWave on small RIFF images built here, through a session on the in-memory device.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "common/wave_builder.h"
#include "engine.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_memory.h"

using namespace wavemix::detail;

// Allocations above 64 MiB fail instead of succeeding lazily, so a loader that allocated a data
// chunk's claimed size before checking it would raise the allocation message instead.
extern "C" __attribute__((used)) const char* __asan_default_options() {
  // The 64 MiB cap sits above the 32 MiB bound on a converted wave and above the 48 MiB file read
  // whole in the size cases, so only allocations larger than any accepted load could need are made
  // to fail.
  return "allocator_may_return_null=1:max_allocation_size_mb=64";
}

namespace {

using namespace wavebuild;

// Expected where conversion leaves no bytes at all: 3 frames at 44100 Hz into 11025 Hz shrink by 4
// to 0 frames, and a single byte of 16-bit data is no whole sample.
const std::string kNoMemory =
    "Unable to allocate memory for waveform data.  Try making more memory available by closing other "
    "applications.";

// Frees the sample buffer as an array and then the wave itself, so every WavePtr releases its load
// even when an expectation fails partway through a test.
struct WaveDeleter {
  void operator()(LoadedWave* wave) const {
    delete[] wave->header.lpData;
    delete wave;
  }
};
using WavePtr = std::unique_ptr<LoadedWave, WaveDeleter>;

// The length comes from the header's dwBufferLength, not from the format, so these bytes are
// exactly what the loader says it produced.
Bytes SamplesOf(const LoadedWave& wave) {
  return Bytes(wave.header.lpData, wave.header.lpData + wave.header.dwBufferLength);
}

class LoadingTest : public testing::Test {
 protected:
  // Points the mixer at this fixture's in-memory device and notice windows; settingsFile is a path
  // that does not exist, so no file on the test machine is picked up as settings.
  void SetUp() override {
    MixerPlatform mixerPlatform;
    mixerPlatform.waveOut = &backend_;
    mixerPlatform.windows = &windows_;
    mixerPlatform.settingsFile = "/nonexistent/WAVEMIX.INI";
    WaveMixSetPlatform(mixerPlatform);
  }
  // Ends the session before resetting the platform, because the session was made with the
  // fixture's device and windows; session_ stays null when a test never calls Open.
  void TearDown() override {
    if (session_ != nullptr) WaveMixEndSession(session_);
    WaveMixSetPlatform(MixerPlatform{});
  }

  // A session of the given output channels and rate code (11, 22 or 44).
  void Open(uint16_t channels = 1, uint16_t rateCode = 11) {
    MixerConfig config;
    // Only channels and rate are marked as given; the rest of the config keeps its defaults.
    config.flags = cfChannels | cfSamplingRate;
    config.channelCount = channels;
    // The rate is a code, not Hz: the size cases show 11 as 11025 Hz and 44 as 44100 Hz, since
    // mono 11025 Hz into Open(2, 44) grows 8 times (2 channels times 4).
    config.samplingRate = rateCode;
    session_ = WaveMixInitWithConfig(&config);
  }

  // The info only points at image, so image must outlive the call; the returned wave owns its own
  // samples.
  WavePtr LoadMemory(const Bytes& image) {
    MemoryFileInfo info;
    info.pchBuffer = image.data();
    info.cchBuffer = int32_t(image.size());
    // With wfMemory the name argument is read as a pointer to MemoryFileInfo, hence the cast; no
    // module is passed.
    return WavePtr(WaveMixLoadWave(session_, reinterpret_cast<const char*>(&info), nullptr, wfMemory));
  }

  // Returns the error text, or "(loaded)" when nothing is thrown; the WavePtr that load returns is
  // a temporary, so a wave that loads is freed at once.
  static std::string MessageOf(const std::function<WavePtr()>& load) {
    try {
      load();
    } catch (const EWaveMixError& error) {
      return error.what();
    }
    return "(loaded)";
  }

  // Tests may change backend_.devices[0] before Open, as the refused-format test does with
  // acceptedFormats.
  wavemix::MemoryWaveOutBackend backend_;
  wavemix::QueuedNoticeWindows windows_;
  HMixSession session_ = nullptr;
};

// Holds a unique file under the temporary directory with the given bytes, and deletes it when the
// object goes out of scope.
class TemporaryFile {
 public:
  explicit TemporaryFile(const Bytes& bytes) {
    // mkstemp replaces the trailing XXXXXX in place, which is why the pattern is a modifiable
    // std::string passed by data().
    std::string pattern = (std::filesystem::temp_directory_path() / "loading_test_XXXXXX").string();
    int fd = mkstemp(pattern.data());
    // EXPECT rather than ASSERT, since a constructor cannot return early; a failure is still
    // recorded against the test.
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    close(fd);
    // Taken only after mkstemp has rewritten the Xs, so it names the file that was actually
    // created.
    path_ = pattern;
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Tag 1, one channel, 11025 Hz, 8 bits: the format of the default session from Open(), and a
// 16-byte chunk body (the 14-byte case cuts it and the 18-byte case extends it).
const Bytes kMonoFormat = FormatData(1, 1, 11025, 8);

struct FailureCase {
  const char* what;
  Bytes image;
  std::string message;
};

// Names each case by its label in test output instead of dumping its bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class LoadingFailureTest : public LoadingTest, public testing::WithParamInterface<FailureCase> {};

// From memory, and from a file both read whole and walked on disk.
TEST_P(LoadingFailureTest, RaisesItsMessageAndKeepsNothing) {
  Open();
  // Memory first, then the same image from a file, so each failure must give one message whichever
  // way the bytes arrive.
  EXPECT_EQ(MessageOf([&] { return LoadMemory(GetParam().image); }), GetParam().message);
  TemporaryFile file(GetParam().image);
  for (bool whole : {true, false}) {
    // A global switch between reading a file whole and walking it on disk; both must give the same
    // message.
    ReadFilesWhole(whole);
    EXPECT_EQ(
        MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, file.path().c_str(), nullptr, wfFile)); }),
        GetParam().message)
        << (whole ? "read whole" : "walked on disk");
  }
  // Puts the global switch back on read whole, so later tests do not inherit walking on disk.
  ReadFilesWhole(true);
}

// ChunkClaiming writes a size field that differs from the bytes that follow, e.g. a data chunk
// claiming 5 bytes with 4 left in the file. The 4 GiB claim must give the read failure, not
// kNoMemory, which under the 64 MiB cap shows that the claim is checked before anything that size
// is allocated. A data chunk before the format chunk counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadingFailureTest,
    testing::Values(
        FailureCase{"empty memory", {}, "This is not a WAVE file"},
        FailureCase{"no RIFF chunk", Chunk("LIST", {1, 2}), "This is not a WAVE file"},
        FailureCase{"RIFF of another form",
                    Riff("AVI ", Join({Chunk("fmt ", kMonoFormat), Chunk("data", {1})})),
                    "This is not a WAVE file"},
        FailureCase{"no format chunk", Riff("WAVE", Chunk("data", {1})), "WAVE file is corrupted"},
        FailureCase{"format chunk of 14 bytes",
                    Riff("WAVE", Join({Chunk("fmt ", Bytes(kMonoFormat.begin(), kMonoFormat.begin() + 14)),
                                       Chunk("data", {1, 2, 3, 4})})),
                    "Failed to read format chunk"},
        FailureCase{
            "format chunk cut short by the end of the file",
            Join({ChunkClaiming("RIFF", 28, {'W', 'A', 'V', 'E'}), ChunkClaiming("fmt ", 16, {1, 0, 1, 0})}),
            "Failed to read format chunk"},
        FailureCase{"format tag 2",
                    Riff("WAVE", Join({Chunk("fmt ", FormatData(2, 1, 11025, 4)), Chunk("data", {1})})),
                    "The file is not a PCM file"},
        FailureCase{"no data chunk", Riff("WAVE", Chunk("fmt ", kMonoFormat)), "WAVE file has no data chunk"},
        FailureCase{"data chunk before the format chunk",
                    Riff("WAVE", Join({Chunk("data", {1}), Chunk("fmt ", kMonoFormat)})),
                    "WAVE file has no data chunk"},
        FailureCase{"data chunk of size 0", PcmWave(1, 11025, 8, {}), "The data chunk has no data"},
        FailureCase{
            "data chunk claiming about 4 GiB",
            Riff("WAVE", Join({Chunk("fmt ", kMonoFormat), ChunkClaiming("data", 0xFFFFFFF0, {1, 2})})),
            "Failed to read data chunk"},
        FailureCase{"data chunk one byte longer than the file",
                    Riff("WAVE", Join({Chunk("fmt ", kMonoFormat), ChunkClaiming("data", 5, {1, 2, 3, 4})})),
                    "Failed to read data chunk"},
        FailureCase{"24-bit samples", PcmWave(1, 11025, 24, {1, 2, 3}), "File format not supported"},
        FailureCase{"no channels", PcmWave(0, 11025, 8, {1, 2}), "Only mono and stereo waves are supported"},
        FailureCase{"three channels", PcmWave(3, 11025, 8, {1, 2, 3}),
                    "Only mono and stereo waves are supported"},
        FailureCase{"rate 0", PcmWave(1, 0, 8, {1, 2}), "The wave has a sampling rate of 0"},
        FailureCase{"3 frames at 44100 Hz into 11025 Hz", PcmWave(1, 44100, 8, {1, 2, 3}), kNoMemory},
        FailureCase{"one byte of 16-bit data", PcmWave(1, 11025, 16, {1}), kNoMemory}));

TEST_F(LoadingTest, OutputFormatIsKeptAsReadWithAFreshHeader) {
  Open();
  // Already in the session's format, so the bytes come back unchanged.
  WavePtr wave = LoadMemory(PcmWave(1, 11025, 8, {0, 128, 255}));
  EXPECT_EQ(SamplesOf(*wave), (Bytes{0, 128, 255}));
  // The header fields other than data and length start at zero, so the loaded wave carries no
  // flags, user value, loop count or link.
  EXPECT_EQ(wave->header.dwFlags, 0u);
  EXPECT_EQ(wave->header.dwUser, 0u);
  EXPECT_EQ(wave->header.dwLoops, 0u);
  EXPECT_EQ(wave->header.lpNext, nullptr);
}

TEST_F(LoadingTest, KeepsTheSourceFormatAndDropsAnOdd16BitByte) {
  Open();
  // Little-endian 0x8000 is the lowest 16-bit sample and becomes 0; 0x7FFF is the highest and
  // becomes 255; the last byte 0x12 is half a sample and is dropped.
  WavePtr wave = LoadMemory(PcmWave(1, 11025, 16, {0x00, 0x80, 0xFF, 0x7F, 0x12}));
  EXPECT_EQ(SamplesOf(*wave), (Bytes{0, 255}));
  // The stored format stays the source's even though the samples are converted, e.g.
  // nAvgBytesPerSec 11025 times 2 bytes is 22050.
  EXPECT_EQ(wave->format.wFormatTag, 1);
  EXPECT_EQ(wave->format.nChannels, 1);
  EXPECT_EQ(wave->format.nSamplesPerSec, 11025u);
  EXPECT_EQ(wave->format.nAvgBytesPerSec, 22050u);
  EXPECT_EQ(wave->format.nBlockAlign, 2);
  EXPECT_EQ(wave->format.wBitsPerSample, 16);
}

TEST_F(LoadingTest, ConvertsToAStereoSessionsFormat) {
  Open(2, 22);
  WavePtr wave = LoadMemory(PcmWave(1, 11025, 8, {10, 20, 5}));
  // Doubling the rate puts a midpoint between neighbours, with (20 + 5) / 2 = 12.5 showing as 13;
  // the last frame has no next one and repeats; every frame is then doubled for the two channels.
  EXPECT_EQ(SamplesOf(*wave), (Bytes{10, 10, 15, 15, 20, 20, 13, 13, 5, 5, 5, 5}));
}

TEST_F(LoadingTest, SkipsOtherChunksAndTheRestOfALongFormatChunk) {
  Open();
  Bytes format = kMonoFormat;
  format.insert(format.end(), {0, 0});  // the 2-byte extension size of an 18-byte format chunk
  // JUNK comes before the format chunk and LIST comes between the format and data chunks, so both
  // have to be skipped.
  Bytes image = Riff("WAVE", Join({Chunk("JUNK", {9}), Chunk("fmt ", format), Chunk("LIST", {1, 2, 3}),
                                   Chunk("data", {4, 5, 6})}));
  // The temporary WavePtr lives to the end of the full expression, so SamplesOf reads a buffer
  // that is still allocated.
  EXPECT_EQ(SamplesOf(*LoadMemory(image)), (Bytes{4, 5, 6}));
}

TEST_F(LoadingTest, LoadsAFileAndLabelsItWithTheFirst15Characters) {
  Open();
  TemporaryFile file(PcmWave(1, 11025, 8, {1, 2, 3}));
  WavePtr wave(WaveMixLoadWave(session_, file.path().c_str(), nullptr, wfFile));
  EXPECT_EQ(SamplesOf(*wave), (Bytes{1, 2, 3}));
  // The label keeps the first 15 characters of the path it was given, so a temporary path is cut.
  EXPECT_EQ(std::string(wave->name), file.path().substr(0, 15));
}

// A CD-quality file, long enough for the vector kernels, and one in the output format, each loaded
// read whole and walked on disk.
TEST_F(LoadingTest, FilesReadWholeOrWalkedOnDiskLoadAlike) {
  Open();
  // 3001 frames of 16-bit stereo at 4 bytes each, plus 3 bytes that make no whole frame, so both
  // the vector chunks and a partial tail are exercised.
  Bytes cdQuality(4 * 3001 + 3), asRead(3001);
  for (size_t i = 0; i < cdQuality.size(); ++i) cdQuality[i] = uint8_t(i * 7919 >> 3);
  for (size_t i = 0; i < asRead.size(); ++i) asRead[i] = uint8_t(i * 31);
  int32_t bytes = int32_t(cdQuality.size());
  // Fields in order: tag, channels, rate, average bytes per second, block align, bits.
  const wavemix::PcmWaveFormat output{1, 1, 11025, 11025, 1, 8}, source{1, 2, 44100, 176400, 4, 16};
  // bytes goes in as the source length and is read afterwards as the length of the converted
  // buffer, which is what the expected vector is built from.
  std::unique_ptr<uint8_t[]> converted(ConvertSamples(output, source, cdQuality.data(), bytes));
  const Bytes expected(converted.get(), converted.get() + bytes);
  TemporaryFile cdFile(PcmWave(2, 44100, 16, cdQuality)), asReadFile(PcmWave(1, 11025, 8, asRead));
  for (bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "read whole" : "walked on disk");
    ReadFilesWhole(whole);
    // Both reading modes must match the direct conversion byte for byte.
    EXPECT_EQ(SamplesOf(*WavePtr(WaveMixLoadWave(session_, cdFile.path().c_str(), nullptr, wfFile))),
              expected);
    EXPECT_EQ(SamplesOf(*WavePtr(WaveMixLoadWave(session_, asReadFile.path().c_str(), nullptr, wfFile))),
              asRead);
  }
  ReadFilesWhole(true);
}

// Only the resource and memory bits choose another source; 0 and the unrelated bit 0x80 both load
// from a file.
TEST_F(LoadingTest, AnySourceValueWithoutTheResourceOrMemoryBitsReadsAFile) {
  Open();
  TemporaryFile file(PcmWave(1, 11025, 8, {7}));
  EXPECT_EQ(SamplesOf(*WavePtr(WaveMixLoadWave(session_, file.path().c_str(), nullptr, 0))), Bytes{7});
  EXPECT_EQ(SamplesOf(*WavePtr(WaveMixLoadWave(session_, file.path().c_str(), nullptr, 0x80))), Bytes{7});
}

TEST_F(LoadingTest, AMissingFileIsNamedInTheMessage) {
  Open();
  EXPECT_EQ(
      MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, "/nonexistent/1.wav", nullptr, wfFile)); }),
      "Failed to open wave file /nonexistent/1.wav");
  // A directory opens no better than a missing path and is named in the same way.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, "/tmp", nullptr, wfFile)); }),
            "Failed to open wave file /tmp");
}

TEST_F(LoadingTest, NamedSoundsAreFoundByNameOrNumberAndLabelled) {
  Open();
  SoundModule module;
  // Twenty characters, so the label check below shows the cut to 15.
  module.add("a_twenty_char_name__", PcmWave(1, 11025, 8, {1}));
  module.add(uint16_t{7}, PcmWave(1, 11025, 8, {2}));
  // 65535 is the largest 16-bit number, so the label must print it without wrapping.
  module.add(uint16_t{65535}, PcmWave(1, 11025, 8, {3}));

  WavePtr byName(WaveMixLoadWave(session_, "a_twenty_char_name__", &module, wfResource));
  EXPECT_EQ(SamplesOf(*byName), Bytes{1});
  EXPECT_EQ(std::string(byName->name), "a_twenty_char_n");

  // MakeSoundNumber turns the number into the name argument; the label is "res#" followed by the
  // decimal number.
  WavePtr byNumber(WaveMixLoadWave(session_, MakeSoundNumber(7), &module, wfResource));
  EXPECT_EQ(SamplesOf(*byNumber), Bytes{2});
  EXPECT_EQ(std::string(byNumber->name), "res#7");

  // The resource bit is tested before the memory bit.
  WavePtr largest(WaveMixLoadWave(session_, MakeSoundNumber(65535), &module, wfResource | wfMemory));
  EXPECT_EQ(std::string(largest->name), "res#65535");
}

TEST_F(LoadingTest, MissingNamedSoundsNameWhatWasAskedFor) {
  Open();
  SoundModule module;
  module.add("there", PcmWave(1, 11025, 8, {1}));
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, "missing", &module, wfResource)); }),
            "Failed to open \"WAVE\" resource missing");
  EXPECT_EQ(
      MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, MakeSoundNumber(7), &module, wfResource)); }),
      "Failed to open \"WAVE\" resource 7");
  // With no module, even a name the test's module holds is reported as missing.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, "there", nullptr, wfResource)); }),
            "Failed to open \"WAVE\" resource there");
}

TEST_F(LoadingTest, MemorySoundsHaveAnEmptyLabel) {
  Open();
  // Loads from memory have no name to copy, so the label is empty.
  EXPECT_EQ(std::string(LoadMemory(PcmWave(1, 11025, 8, {1}))->name), "");
}

TEST_F(LoadingTest, MemoryThatCannotBeOpenedGivesTheErrorCode) {
  Open();
  MemoryFileInfo info;
  // Only the size is set; the test expects the loader to refuse such an info as unopenable.
  info.cchBuffer = 5;
  const std::string expected =
      "Failed to open memory file, mmioOpen error=259.\rMay need to make sure memory is read-write";
  EXPECT_EQ(
      MessageOf([&] {
        return WavePtr(WaveMixLoadWave(session_, reinterpret_cast<const char*>(&info), nullptr, wfMemory));
      }),
      expected);
  // A null info pointer gives the same message, code included.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, nullptr, nullptr, wfMemory)); }),
            expected);
}

TEST_F(LoadingTest, ADeviceThatRefusesTheOutputFormatFailsEveryLoad) {
  wavemix::PcmWaveFormat stereo44;
  stereo44.wFormatTag = 1;
  stereo44.nChannels = 2;
  stereo44.nSamplesPerSec = 44100;
  stereo44.nAvgBytesPerSec = 88200;
  stereo44.nBlockAlign = 2;
  stereo44.wBitsPerSample = 8;
  // The device accepts only 8-bit stereo at 44100 Hz, and this is set before Open, while the
  // session opened below is mono at 11025 Hz.
  backend_.devices[0].acceptedFormats = {stereo44};
  Open();
  EXPECT_EQ(MessageOf([&] { return LoadMemory(PcmWave(1, 11025, 8, {1})); }),
            "The waveform device can\xB4t play this format");
  // A path that does not exist still gets the format message, so the output format is checked
  // before the file is opened.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, "/nonexistent", nullptr, wfFile)); }),
            "The waveform device can\xB4t play this format");
}

// A wave may hold at most 32 MiB once converted; a larger one is refused before it is allocated,
// naming the wave and the size it would take.
struct SizeCase {
  const char* what;
  uint16_t sessionChannels;
  uint16_t sessionRateCode;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
  size_t dataBytes;
  uint64_t converted;  // what the wave takes converted
  bool refused;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.what; }

// 32 shifted left by 20 is 33554432, the number quoted in the refusal message.
constexpr uint64_t kMaxConverted = uint64_t{32} << 20;

class WaveSizeTest : public LoadingTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(WaveSizeTest, AWaveBeyond32MiBConvertedIsRefusedNamingItsSize) {
  const SizeCase& c = GetParam();
  Open(c.sessionChannels, c.sessionRateCode);
  // The header alone, then the data as zero bytes the file system makes without memory.
  TemporaryFile file(Riff("WAVE", Join({Chunk("fmt ", FormatData(1, c.channels, c.rate, c.bits)),
                                        ChunkClaiming("data", uint32_t(c.dataBytes), {})})));
  // Extending by truncate adds zero bytes without writing them, so a 48 MiB data chunk costs no
  // memory to create.
  ASSERT_EQ(truncate(file.path().c_str(), off_t(44 + c.dataBytes)), 0);
  // The refusal names the path and the converted size; allocating 20000 times 11025 bytes would
  // have failed under the 64 MiB cap with kNoMemory instead, so a matching message shows the size
  // was checked first.
  const std::string refusal = "The wave " + file.path() + " would take " + std::to_string(c.converted) +
                              " bytes converted, more than the 33554432 a wave may hold";
  for (bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "read whole" : "walked on disk");
    ReadFilesWhole(whole);
    std::string message;
    uint64_t loadedBytes = 0;
    try {
      WavePtr wave(WaveMixLoadWave(session_, file.path().c_str(), nullptr, wfFile));
      // dwBufferLength is the converted size, compared with the expected one when the wave is
      // accepted.
      loadedBytes = wave->header.dwBufferLength;
    } catch (const EWaveMixError& error) {
      message = error.what();
    }
    if (c.refused) {
      EXPECT_EQ(message, refusal);
    } else {
      EXPECT_EQ(message, "");
      EXPECT_EQ(loadedBytes, c.converted);
    }
  }
  ReadFilesWhole(true);
}

// Worked sizes: 20000 bytes at 1 Hz each become 11025 bytes; 16-bit stereo gives 5000 frames, each
// made 44100 frames of 2 bytes, 10000 times 44100; 4 MiB plus one byte of mono times 8 is 32 MiB
// plus 8; 48 MiB over 4 bytes per frame and 4 for the rate gives 3 MiB.
INSTANTIATE_TEST_SUITE_P(Cases, WaveSizeTest,
                         testing::Values(
                             // 20 KB at 1 Hz: the rate stage repeats every frame 11025 times.
                             SizeCase{"20 KB at 1 Hz", 1, 11, 1, 1, 8, 20000, 20000ull * 11025, true},
                             SizeCase{"20 KB at 1 Hz, 16-bit stereo, into 44100 Hz stereo", 2, 44, 2, 1, 16,
                                      20000, 10000ull * 44100, true},
                             SizeCase{"exactly 32 MiB in the output format", 1, 11, 1, 11025, 8,
                                      kMaxConverted, kMaxConverted, false},
                             SizeCase{"one byte more in the output format", 1, 11, 1, 11025, 8,
                                      kMaxConverted + 1, kMaxConverted + 1, true},
                             SizeCase{"4 MiB of mono made 8 times larger", 2, 44, 1, 11025, 8,
                                      kMaxConverted / 8, kMaxConverted, false},
                             SizeCase{"a frame more of mono made 8 times larger", 2, 44, 1, 11025, 8,
                                      kMaxConverted / 8 + 1, kMaxConverted + 8, true},
                             // Larger on disk than the bound, smaller once converted.
                             SizeCase{"48 MiB of 16-bit stereo at 44100 Hz into 11025 Hz mono", 1, 11, 2,
                                      44100, 16, 48u << 20, (48u << 20) / 16, false}));

TEST_F(LoadingTest, AWaveInMemoryBeyondTheBoundIsRefusedToo) {
  Open();
  // 8000 frames at 2 Hz into 11025 Hz: the expected 44096000 equals 8000 times 5512, that is 11025
  // / 2 with the half dropped; "in memory" stands where a path would be named.
  EXPECT_EQ(MessageOf([&] { return LoadMemory(PcmWave(1, 2, 8, Bytes(8000, 0x80))); }),
            "The wave in memory would take 44096000 bytes converted, more than the 33554432 a wave may hold");
}

TEST_F(LoadingTest, AFifoIsRefusedAtOnceNamingIt) {
  Open();
  // mkdtemp rewrites the Xs in place, so the array must be writable.
  char folder[] = "/tmp/loading_test_fifo_XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string fifo = std::string(folder) + "/start.wav";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // No one writes the FIFO: a loader that waited for a writer would never return, so the test
  // ends itself (SIGALRM) past a deadline.
  alarm(10);
  // With no writer, only a loader that refuses the FIFO before waiting on it returns with this
  // message.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(session_, fifo.c_str(), nullptr, wfFile)); }),
            "Failed to open wave file " + fifo);
  // Cancels the pending alarm once the load has returned.
  alarm(0);
  std::remove(fifo.c_str());
  // The directory can be removed only after the FIFO inside it is gone.
  rmdir(folder);
}

TEST_F(LoadingTest, AnInvalidHandleIsRefused) {
  // There is no Open here, so the handle is null and TearDown has no session to end.
  EXPECT_EQ(MessageOf([&] { return WavePtr(WaveMixLoadWave(nullptr, "x.wav", nullptr, wfFile)); }),
            "Invalid Session handle");
}

}  // namespace
