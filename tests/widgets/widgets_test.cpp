// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The small widgets of the window: bar gauges, glyphs and the display of game text.
#include <gtest/gtest.h>

#include <QWidget>

#include "game/widgets/bar_gauge.h"
#include "game/widgets/display_text.h"
#include "game/widgets/glyph.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"

namespace {

// Each row traces the width rule. 30 of 100 on 85 pixels is 30%, so the bar is 25 pixels (25.5 cut
// down). 180 of 18000 is 1% of 273, so 2. 30 of 18000 is under one percent, so 0. Progress below
// zero, or a maximum of zero or less, gives 0. Progress above the maximum stays at the full width.
TEST(BarGauge, BarGrowsInWholePercentsAndStaysWithinTheControl) {
  struct Row {
    int width;
    int32_t max, progress;
    int bar;
  } rows[] = {
      {85, 100, 30, 25},
      {85, 100, 0, 0},
      {85, 100, -5, 0},
      {85, 100, 100, 85},
      {85, 100, 150, 85},
      {85, 10, 10, 85},
      {85, 10, 3, 25},
      {85, 0, 5, 0},
      {85, -4, -9, 0},
      {273, 18000, 30, 0},
      {273, 18000, 180, 2},
      {273, 18000, 999999, 273},
      {85, 2147483647, 2147483647, 85},
  };
  for (const Row& row : rows) {
    // The width repeats across rows, so the maximum and the progress are what tell a failing row
    // apart.
    SCOPED_TRACE(std::to_string(row.max) + " " + std::to_string(row.progress));
    BarGauge gauge(nullptr, {Qt::blue, Qt::gray, Qt::red}, 100, 30);
    gauge.resize(row.width, 11);
    gauge.setMaxValue(row.max);
    gauge.setProgress(row.progress);
    EXPECT_EQ(gauge.barWidth(), row.bar);
  }
}

TEST(BarGauge, PaintsTheBarOverTheBackgroundWithoutBorder) {
  // With 100 and 30 the bar is 25 of 85 pixels. The first colour fills columns 0 to 24 and the
  // second fills the rest. The corner pixels show the fill colours, so no border is drawn.
  BarGauge gauge(nullptr, {QColor(255, 0, 128), QColor(128, 128, 255), QColor(255, 128, 192)}, 100, 30);
  gauge.resize(85, 11);
  QImage shown = gauge.grab().toImage();
  EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 128));
  EXPECT_EQ(shown.pixel(24, 10), qRgb(255, 0, 128));
  EXPECT_EQ(shown.pixel(25, 0), qRgb(128, 128, 255));
  EXPECT_EQ(shown.pixel(84, 10), qRgb(128, 128, 255));
}

TEST(Glyph, TheLowerLeftColourIsTransparent) {
  QImage glyph = GlyphImage(RuntimeFolder::Glyph());
  ASSERT_EQ(glyph.size(), QSize(24, 24));
  // The corner pixel whose colour is keyed out.
  EXPECT_EQ(qAlpha(glyph.pixel(0, 23)), 0);
  EXPECT_EQ(qAlpha(glyph.pixel(23, 0)), 0);
  EXPECT_EQ(glyph.pixel(10, 10), qRgb(255, 255, 0));
}

// A missing glyph gives a null image, not an error, unlike a picture box's load.
TEST(Glyph, AMissingFileGivesNoIcon) {
  RuntimeFolder folder;
  EXPECT_FALSE(LoadGlyph(folder.file("cg/glyph_sword.bmp")).isNull());
  EXPECT_TRUE(LoadGlyph(folder.file("cg/glyph_none.bmp")).isNull());
}

TEST(Glyph, AGlyphInAFolderNamedInShiftJisLoads) {
  RuntimeFolder folder;
  // The folder name's bytes are not valid UTF-8, so the glyph loads only if the name is passed on
  // byte for byte.
  const std::filesystem::path foreign = folder.path() / std::string("\x83\x51\x81\x5B\x83\x80");
  std::filesystem::create_directory(foreign);
  std::filesystem::copy_file(folder.file("cg/glyph_sword.bmp"), foreign / "glyph_sword.bmp");
  EXPECT_FALSE(LoadGlyph(foreign / "glyph_sword.bmp").isNull());
}

TEST(DisplayText, LineBreaksAndUnfinishedCharacters) {
  struct Row {
    const char* cp932;
    const char* shown;
  } rows[] = {
      {"", ""},
      {"HP", "HP"},
      {"HP\x82", "HP"},  // a typing frame ending inside が
      {"HP\x82\xAA", "HPが"},
      {"\x81\x8B", "°"},  // second byte in the first-byte range
      {"\x81\x8B\x81", "°"},
      {"\xB1\xB2", "ｱｲ"},  // half-width katakana are single bytes
      {"a\rb", "a\nb"},
      {"a\r\nb", "a\nb"},
      {"GAME\rOVER\r", "GAME\nOVER\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    // The expected texts are UTF-8 literals, so they are decoded before comparing.
    EXPECT_EQ(DisplayText(row.cp932), QString::fromUtf8(row.shown));
  }
}

}  // namespace
