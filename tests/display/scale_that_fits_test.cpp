// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// A scale too large for the screen is lowered to the largest that fits, and the player is told.
#include "game/display/scale_that_fits.h"

#include <gtest/gtest.h>

#include <string>

#include "common/captured_lines.h"

namespace {

constexpr QSize kGameSize(455, 351);

TEST(ScaleThatFits, ALargeScaleIsLoweredWithOneLineAndAFittingOneKept) {
  struct Row {
    int wanted;
    QSize available;
    int scale;
    std::string note;
  };
  const Row rows[] = {
      {3, {1280, 1024}, 2, "zeru: scale 3 does not fit the screen's 1280x1024; using scale 2\n"},
      {6, {1280, 1024}, 2, "zeru: scale 6 does not fit the screen's 1280x1024; using scale 2\n"},
      {2, {1280, 1024}, 2, ""},
      {4, {1920, 1440}, 4, ""},
      {2, {800, 600}, 1, "zeru: scale 2 does not fit the screen's 800x600; using scale 1\n"},
      {1, {320, 240}, 1, ""},  // smaller than the game: nothing smaller to take
      {3, {0, 0}, 3, ""},      // no screen known
  };
  for (const Row& row : rows) {
    CapturedLines notes;
    EXPECT_EQ(ScaleThatFits(row.wanted, kGameSize, row.available, notes), row.scale) << row.wanted;
    EXPECT_EQ(notes.str(), row.note);
  }
}

}  // namespace
