// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The sound level on both sample sizes a device may play: 8-bit around 128, 16-bit signed
// little-endian around 0.
#include "wavemix/sound_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace wavemix {
namespace {

TEST(SoundLevel, ScalesEachSampleTowardTheFormatsSilence) {
  struct Case {
    SoundLevel level;
    uint16_t bits;
    std::vector<uint8_t> before;
    std::vector<uint8_t> after;
  };
  const std::vector<uint8_t> eightBit{0, 1, 64, 127, 128, 129, 192, 255};
  // -32768, -2, -1, 0, 1, 1000, 32767
  const std::vector<uint8_t> sixteenBit{0x00, 0x80, 0xfe, 0xff, 0xff, 0xff, 0x00, 0x00,
                                        0x01, 0x00, 0xe8, 0x03, 0xff, 0x7f};
  const Case cases[] = {
      {{100, false}, 8, eightBit, eightBit},
      {{50, false}, 8, eightBit, {64, 65, 96, 128, 128, 128, 160, 191}},
      {{1, false}, 8, eightBit, {127, 127, 128, 128, 128, 128, 128, 129}},
      {{0, false}, 8, eightBit, std::vector<uint8_t>(8, 128)},
      {{100, true}, 8, eightBit, std::vector<uint8_t>(8, 128)},
      {{-5, false}, 8, eightBit, std::vector<uint8_t>(8, 128)},
      {{100, false}, 16, sixteenBit, sixteenBit},
      // -16384, -1, 0, 0, 0, 500, 16383
      {{50, false}, 16, sixteenBit, {0x00, 0xc0, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf4, 0x01, 0xff, 0x3f}},
      {{0, false}, 16, sixteenBit, std::vector<uint8_t>(14, 0)},
      {{100, true}, 16, sixteenBit, std::vector<uint8_t>(14, 0)},
      // A trailing half sample is left as it is.
      {{0, false}, 16, {0x34, 0x12, 0x56}, {0x00, 0x00, 0x56}},
      // A size no device plays is left as it is.
      {{0, false}, 24, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << "-bit at " << c.level.percent << "%"
                                    << (c.level.muted ? " muted" : ""));
    std::vector<uint8_t> samples = c.before;
    ApplySoundLevel(c.level, c.bits, samples.data(), samples.size());
    EXPECT_EQ(c.after, samples);
  }
}

}  // namespace
}  // namespace wavemix
