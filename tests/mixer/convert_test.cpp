// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// ConvertWave against hand-computed results and against the stages run one at a time, byte for
// byte, with each instruction-set path of its vector kernels forced in turn where it matters.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "convert_kernels.h"
#include "engine.h"
#include "support/staged_convert.h"

using namespace wavemix::detail;

namespace {

using Bytes = std::vector<uint8_t>;

// nBlockAlign is channels * bits / 8 in integer division, so stereo 16-bit gives 4 and mono 4-bit
// gives 0; nAvgBytesPerSec is the rate times that.
wavemix::PcmWaveFormat Format(uint16_t channels, uint32_t rate, uint16_t bits) {
  wavemix::PcmWaveFormat format;
  format.wFormatTag = wavemix::WAVE_FORMAT_PCM;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.nBlockAlign = uint16_t(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  format.wBitsPerSample = bits;
  return format;
}

// ConvertWave takes the block: it either returns it as the result or releases it. The caller
// deletes only what comes back.
uint8_t* CopyToBlock(const Bytes& bytes) {
  auto* block = new uint8_t[bytes.size()];
  std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

struct ConversionCase {
  const char* what;
  wavemix::PcmWaveFormat source;
  wavemix::PcmWaveFormat target;
  Bytes input;
  Bytes expected;
};

void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.what; }

class ConvertWaveTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConvertWaveTest, GivesExactBytes) {
  const ConversionCase& c = GetParam();
  // bytes holds the input length going in and the converted length coming out.
  int32_t bytes = int32_t(c.input.size());
  uint8_t* out = ConvertWave(c.target, c.source, CopyToBlock(c.input), bytes);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(Bytes(out, out + bytes), c.expected) << c.what;
  delete[] out;
  // The stages one at a time agree, so that they can stand as the oracle for random formats below.
  bytes = int32_t(c.input.size());
  out = StagedConvertWave(c.target, c.source, CopyToBlock(c.input), bytes);
  EXPECT_EQ(Bytes(out, out + bytes), c.expected) << c.what;
  delete[] out;
}

// 16-bit samples are written little-endian: 0x7FFF is {0xFF, 0x7F}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertWaveTest,
    testing::Values(
        ConversionCase{"16-bit high byte with top bit inverted, then pairs averaged toward zero, last copied",
                       Format(1, 22050, 16),
                       Format(1, 11025, 8),
                       {0xFF, 0x7F, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x34, 0x12, 0x00, 0x00},
                       {191, 64, 146}},
        ConversionCase{"stereo to mono: unsigned mean rounded down, partial frame dropped",
                       Format(2, 11025, 8),
                       Format(1, 11025, 8),
                       {0, 255, 255, 255, 1, 2, 128, 129, 7},
                       {127, 255, 1, 128}},
        ConversionCase{"mono 11025 to stereo 22050: doubled, then halfway steps toward zero, last twice",
                       Format(1, 11025, 8),
                       Format(2, 22050, 8),
                       {10, 20, 5},
                       {10, 10, 15, 15, 20, 20, 13, 13, 5, 5, 5, 5}},
        ConversionCase{"rate above half the output rate keeps every frame",
                       Format(1, 8000, 8),
                       Format(1, 11025, 8),
                       {1, 2, 3},
                       {1, 2, 3}},
        ConversionCase{"rate below one and a half times the output rate keeps every frame",
                       Format(1, 16000, 8),
                       Format(1, 11025, 8),
                       {3, 200, 7},
                       {3, 200, 7}},
        ConversionCase{"44100 to 11025: groups of 4, remainder dropped",
                       Format(1, 44100, 8),
                       Format(1, 11025, 8),
                       {128, 132, 136, 140, 127, 127, 127, 126, 100, 0, 0, 0, 50},
                       {134, 127, 100}},
        ConversionCase{"11025 to 44100: four steps of 255 / 4",
                       Format(1, 11025, 8),
                       Format(1, 44100, 8),
                       {0, 255},
                       {0, 63, 126, 189, 255, 255, 255, 255}},
        ConversionCase{"16-bit odd byte count loses its last byte",
                       Format(1, 11025, 16),
                       Format(1, 11025, 8),
                       {0x00, 0x80, 0xFF, 0x7F, 0x12},
                       {0, 255}},
        ConversionCase{"16-bit stereo 44100 to 8-bit stereo 22050",
                       Format(2, 44100, 16),
                       Format(2, 22050, 8),
                       {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, 0x00, 0x01, 0x00, 0x40,
                        0x00, 0xC0, 0x00, 0x10, 0x00, 0x20, 0x00, 0x05, 0x00, 0x06},
                       {191, 65, 192, 64}},
        ConversionCase{"all three stages: 16-bit stereo 11025 to 8-bit mono 22050",
                       Format(2, 11025, 16),
                       Format(1, 22050, 8),
                       {0x00, 0x7F, 0x00, 0x01, 0x00, 0x80, 0x00, 0x80},
                       {192, 96, 0, 0}},
        ConversionCase{"output format already: kept as read, odd byte and all",
                       Format(2, 22050, 8),
                       Format(2, 22050, 8),
                       {1, 2, 3},
                       {1, 2, 3}}));

// When source and target formats match, the same pointer comes back and the length is unchanged,
// so nothing is copied.
TEST(ConvertWave, SourceInTheOutputFormatKeepsItsBlock) {
  uint8_t* block = CopyToBlock({9, 8, 7});
  int32_t bytes = 3;
  uint8_t* out = ConvertWave(Format(1, 11025, 8), Format(1, 11025, 8), block, bytes);
  EXPECT_EQ(out, block);
  EXPECT_EQ(bytes, 3);
  delete[] out;
}

// The conversion as defined, one byte at a time, for comparison with the optimised stages.
Bytes ReferenceConversion(const wavemix::PcmWaveFormat& source, const wavemix::PcmWaveFormat& target,
                          Bytes in) {
  // The high byte of each little-endian sample, read as signed, plus 128 (the top bit inverted),
  // so 0x7FFF gives 255 and 0x8000 gives 0; an odd trailing byte is dropped.
  if (source.wBitsPerSample == 16) {
    Bytes out;
    for (size_t i = 0; i + 1 < in.size(); i += 2)
      out.push_back(uint8_t((int16_t(in[i] | in[i + 1] << 8) >> 8) + 128));
    in = out;
  }
  // Mono frames are doubled; stereo pairs take their unsigned mean rounded down, such as (0 + 255)
  // / 2 = 127; a partial trailing frame is dropped.
  if (source.nChannels != target.nChannels) {
    Bytes out;
    for (size_t f = 0; f < in.size() / source.nChannels; ++f) {
      if (source.nChannels == 1)
        out.insert(out.end(), {in[f], in[f]});
      else
        out.push_back(uint8_t((in[2 * f] + in[2 * f + 1]) / 2));
    }
    in = out;
  }
  const int channels = target.nChannels;
  const int64_t s = source.nSamplesPerSec, t = target.nSamplesPerSec, frames = int64_t(in.size()) / channels;
  // Equal rates pass through, so here only the downsampling pairs below are modelled.
  if (s <= t) return in;  // upsampling is covered by the table above
  // The group size g is s / t rounded to nearest: 44100 to 11025 gives (44100 + 5512) / 11025 = 4,
  // and 16000 gives 1, which keeps every frame. Frames beyond whole groups are dropped.
  const int64_t g = (s + t / 2) / t, groups = frames / g;
  Bytes out(size_t(groups * channels));
  for (int64_t m = 0; m < groups; ++m)
    for (int c = 0; c < channels; ++c) {
      int sum = 0;
      for (int64_t j = 0; j < g; ++j) sum += in[size_t((m * g + j) * channels + c)] - 128;
      // Each group averages its deviations from 128, divided toward zero; 128, 132, 136, 140 give
      // 24 / 4 = 6, hence 134. The last group takes its first frame instead.
      out[size_t(m * channels + c)] =
          m + 1 < groups ? uint8_t(sum / int(g) + 128) : in[size_t((m * g) * channels + c)];
    }
  return out;
}

// Forces each path the processor has; a path it lacks is skipped.
class ConvertPathTest : public testing::TestWithParam<MixPath> {
 protected:
  // Forces the kernel path for the whole test; the teardown restores automatic choice so later
  // tests do not inherit it.
  void SetUp() override {
    if (!MixPathSupported(GetParam())) GTEST_SKIP() << MixPathName(GetParam()) << " is not available here";
    ForceConvertPath(GetParam());
  }
  void TearDown() override { UnforceConvertPath(); }
};

// Random samples, or samples only at the extremes of 16 bits (high bytes 0x00, 0x7F, 0x80, 0xFF),
// of random lengths, so that every kernel's tail meets every remainder.
TEST_P(ConvertPathTest, DownsamplingMatchesTheDefinitionOnRandomSamples) {
  const wavemix::PcmWaveFormat pairs[][2] = {
      {Format(1, 22050, 8), Format(1, 11025, 8)},  {Format(1, 44100, 8), Format(1, 11025, 8)},
      {Format(2, 22050, 8), Format(2, 11025, 8)},  {Format(2, 44100, 16), Format(2, 11025, 8)},
      {Format(2, 44100, 16), Format(1, 11025, 8)}, {Format(2, 44100, 16), Format(1, 22050, 8)},
      {Format(1, 44100, 16), Format(1, 11025, 8)}, {Format(1, 44100, 16), Format(1, 22050, 8)},
      {Format(1, 33075, 8), Format(1, 11025, 8)},  {Format(1, 48000, 16), Format(2, 11025, 8)},
      {Format(2, 96000, 8), Format(1, 22050, 8)}};
  const uint8_t extremes[] = {0x00, 0x7F, 0x80, 0xFF};
  std::mt19937 random(5);
  for (const auto& pair : pairs) {
    for (int round = 0; round < 30; ++round) {
      Bytes input(64 + random() % 4000);
      // Every third round uses only the four extreme bytes, and the others use random bytes.
      for (uint8_t& byte : input) byte = uint8_t(round % 3 ? random() : extremes[random() % 4]);
      int32_t bytes = int32_t(input.size());
      // ConvertWave takes the copy, so input stays intact for the reference.
      uint8_t* out = ConvertWave(pair[1], pair[0], CopyToBlock(input), bytes);
      EXPECT_EQ(Bytes(out, out + bytes), ReferenceConversion(pair[0], pair[1], input))
          << pair[0].nChannels << " channels, " << pair[0].nSamplesPerSec << " Hz, " << pair[0].wBitsPerSample
          << " bits into " << pair[1].nSamplesPerSec << " Hz, " << input.size() << " bytes";
      delete[] out;
    }
  }
}

// The converted bytes, or the message raised.
struct Outcome {
  Bytes bytes;
  std::string error;
  // Equal only when both bytes and message match, so a success never equals a failure.
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << (o.error.empty() ? std::to_string(o.bytes.size()) + " bytes" : "\"" + o.error + "\"");
}

template <typename Convert>
Outcome OutcomeOf(Convert convert, const wavemix::PcmWaveFormat& target,
                  const wavemix::PcmWaveFormat& source, const Bytes& input) {
  Outcome outcome;
  int32_t bytes = int32_t(input.size());
  try {
    // The block given here is owned by the converter, as above.
    uint8_t* out = convert(target, source, CopyToBlock(input), bytes);
    outcome.bytes.assign(out, out + bytes);
    delete[] out;
  } catch (const EWaveMixError& error) {
    outcome.error = error.what();
  }
  return outcome;
}

// Any width, mono or stereo, any rate from 1 Hz to 192 kHz, into every output format: the single
// pass gives the bytes and the failures of the stages run one after another.
TEST_P(ConvertPathTest, SinglePassMatchesTheStagesOnRandomFormats) {
  std::mt19937 random(17);
  const uint32_t outputRates[] = {11025, 22050, 44100};
  const uint32_t notableRates[] = {1,     2,     5512,  7350,  8000,  11025, 16537,
                                   22050, 33075, 44100, 48000, 88200, 96000, 192000};
  // 8 and 16 appear more than once to be drawn more often; 4 and 24 exercise the
  // unsupported-format failure.
  const uint16_t widths[] = {8, 8, 16, 16, 16, 4, 24};
  for (int round = 0; round < 3000; ++round) {
    // Two rounds in three draw any rate from 1 to 192000, and the third picks a notable one.
    const uint32_t rate =
        round % 3 ? 1 + random() % 192000 : notableRates[random() % std::size(notableRates)];
    const wavemix::PcmWaveFormat source =
        Format(uint16_t(1 + random() % 2), rate, widths[random() % std::size(widths)]);
    const wavemix::PcmWaveFormat target = Format(uint16_t(1 + random() % 2), outputRates[random() % 3], 8);
    // Short inputs where upsampling multiplies them most, and a few bytes short of whole frames.
    const uint32_t factor = std::max<uint32_t>(1, target.nSamplesPerSec / rate);
    const uint32_t longest = std::max<uint32_t>(1, 40000 / factor);
    Bytes input(1 + random() % std::min<uint32_t>(longest, 3000));
    for (uint8_t& byte : input) byte = uint8_t(random());
    SCOPED_TRACE(testing::Message() << source.wBitsPerSample << " bits, " << source.nChannels << " channels, "
                                    << rate << " Hz, " << input.size() << " bytes into " << target.nChannels
                                    << " channels, " << target.nSamplesPerSec << " Hz");
    // Both calls get their own copy of the input and must give the same bytes or the same message.
    ASSERT_EQ(OutcomeOf(ConvertWave, target, source, input),
              OutcomeOf(StagedConvertWave, target, source, input));
  }
}

std::string PathName(const testing::TestParamInfo<MixPath>& info) {
  const char* names[] = {"Portable", "Sse2", "Avx2", "Avx512bw"};
  // Indexes by the enumerator's integer value, so the array must follow MixPath's order.
  return names[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Paths, ConvertPathTest,
                         testing::Values(MixPath::kPortable, MixPath::kSse2, MixPath::kAvx2,
                                         MixPath::kAvx512bw),
                         PathName);

TEST(ConvertPath, UnforcingChoosesTheWidestPathTheProcessorHas) {
  // Forcing first, so the test shows that unforcing replaces a forced path.
  ForceConvertPath(MixPath::kPortable);
  UnforceConvertPath();
  MixPath widest = MixPath::kPortable;
  // The list runs narrowest to widest, so the last supported path is the widest.
  for (MixPath path : {MixPath::kSse2, MixPath::kAvx2, MixPath::kAvx512bw}) {
    if (MixPathSupported(path)) widest = path;
  }
  EXPECT_EQ(ActiveConvertPath(), widest);
}

struct FailureCase {
  const char* what;
  wavemix::PcmWaveFormat source;
  wavemix::PcmWaveFormat target;
  Bytes input;
  std::string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

class ConvertWaveFailureTest : public testing::TestWithParam<FailureCase> {};

// The input block is released by the failing stage; the leak checker catches it if not.
TEST_P(ConvertWaveFailureTest, RaisesAndReleasesTheInput) {
  const FailureCase& c = GetParam();
  int32_t bytes = int32_t(c.input.size());
  try {
    // Not deleted here: the failing stage must release the block.
    ConvertWave(c.target, c.source, CopyToBlock(c.input), bytes);
    FAIL() << "no error raised: " << c.what;
  } catch (const EWaveMixError& error) {
    EXPECT_EQ(std::string(error.what()), c.message) << c.what;
  }
}

// Raised also when a stage leaves no data, as when three frames at 44100 make no whole group of
// four.
const std::string kNoMemory =
    "Unable to allocate memory for waveform data.  Try making more memory available by closing other "
    "applications.";

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertWaveFailureTest,
    testing::Values(
        FailureCase{
            "24-bit", Format(1, 11025, 24), Format(1, 11025, 8), {1, 2, 3}, "File format not supported"},
        FailureCase{
            "4-bit", Format(1, 11025, 4), Format(1, 11025, 8), {1, 2, 3}, "File format not supported"},
        FailureCase{"3 frames at 44100 give no frame at 11025",
                    Format(1, 44100, 8),
                    Format(1, 11025, 8),
                    {1, 2, 3},
                    kNoMemory},
        FailureCase{"one byte of 16-bit data gives no sample",
                    Format(1, 11025, 16),
                    Format(1, 11025, 8),
                    {1},
                    kNoMemory},
        FailureCase{
            "one byte of stereo gives no frame", Format(2, 11025, 8), Format(1, 11025, 8), {1}, kNoMemory},
        FailureCase{"no channels",
                    Format(0, 11025, 8),
                    Format(1, 11025, 8),
                    {1, 2},
                    "Only mono and stereo waves are supported"},
        FailureCase{"three channels",
                    Format(3, 11025, 8),
                    Format(1, 11025, 8),
                    {1, 2, 3},
                    "Only mono and stereo waves are supported"},
        FailureCase{
            "rate 0", Format(1, 0, 8), Format(1, 11025, 8), {1, 2}, "The wave has a sampling rate of 0"}));

}  // namespace
