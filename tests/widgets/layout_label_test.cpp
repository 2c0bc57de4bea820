// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// How labels lay out their text: lines as high as the font, breaks, wrapping and alignment.
#include "game/widgets/layout_label.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>

#include "game/widgets/layout_fonts.h"
#include "game/widgets/title_texts.h"
#include "qt_support/qt_printers.h"

namespace {

// Text is drawn antialiased: a pixel counts as ink when it lies nearer the text colour than the
// fill colour.
bool IsInk(QRgb pixel, QRgb ink, QRgb fill) {
  // Manhattan distance over the red, green and blue channels; alpha is ignored.
  auto distance = [](QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  };
  // A pixel at equal distance from both colours counts as fill.
  return distance(pixel, ink) < distance(pixel, fill);
}

// Rows [first, last] of the label's picture that hold ink.
struct InkRows {
  // Both stay -1 when no row holds ink.
  int first = -1;
  int last = -1;
};

InkRows RowsWithInk(const LayoutLabel& label, QRgb ink) {
  const QRgb fill = label.palette().color(QPalette::Window).rgb();
  // grab() is non-const, hence the const_cast. Converting to RGB32 makes pixel() return QRgb
  // values that can be compared with the palette colours.
  QImage shown = const_cast<LayoutLabel&>(label).grab().toImage().convertToFormat(QImage::Format_RGB32);
  InkRows rows;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (!IsInk(shown.pixel(x, y), ink, fill)) continue;
      if (rows.first < 0) rows.first = y;
      rows.last = y;
      // One ink pixel is enough to mark the row, so the rest of the row is skipped.
      break;
    }
  }
  return rows;
}

int LeftmostInk(const LayoutLabel& label, QRgb ink) {
  const QRgb fill = label.palette().color(QPalette::Window).rgb();
  QImage shown = const_cast<LayoutLabel&>(label).grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Columns form the outer loop, so the first hit is the leftmost column that holds any ink.
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height(); ++y) {
      if (IsInk(shown.pixel(x, y), ink, fill)) return x;
    }
  }
  return -1;
}

const QRgb kLime = qRgb(0, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

TEST(LayoutLabel, TheStatusPanelsTwelveLinesFitItsHeight) {
  QWidget parent;
  LayoutLabel state(
      &parent, "state_l", {276, 0, 177, 201},
      {LayoutFont(kGothic, 16, FontStyle::bold), QColor(kLime), QColor(0, 0, 160), true, Qt::AlignLeft},
      QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n\n10\n11\n仲間:0人"));
  // The line height equals the 16-pixel font size, with no extra leading.
  EXPECT_EQ(state.lineHeight(), 16);
  InkRows rows = RowsWithInk(state, kLime);
  EXPECT_LT(rows.first, 4);
  // The twelfth line starts at 11 × 16 = 176, so ink at 184 or below proves that it was drawn. The
  // bound at 201 proves that it still lies inside the label.
  EXPECT_GE(rows.last, 11 * 16 + 8);  // the twelfth line is drawn
  EXPECT_LT(rows.last, 201);
}

TEST(LayoutLabel, RunsOfBlanksPushTheTitleOntoLinesOfItsOwn) {
  QWidget parent;
  LayoutLabel moji(&parent, "moji_l", {0, 204, 273, 101},
                   {LayoutFont(kPMincho, 16), QColor(kWhite), QColor(0, 0, 0), true, Qt::AlignLeft},
                   MojiTitleText());
  InkRows rows = RowsWithInk(moji, kWhite);
  EXPECT_LT(rows.first, 16);
  // Three lines of 16 pixels: ink must reach the third line (32 or below) but not pass 51.
  EXPECT_GE(rows.last, 2 * 16);  // three lines: the words, the title, the credit
  EXPECT_LT(rows.last, 3 * 16 + 3);
}

TEST(LayoutLabel, WithoutWordWrapOnlyLineBreaksStartLines) {
  QWidget parent;
  LayoutLabel label(
      &parent, "score_l", {0, 0, 60, 40},
      {LayoutFont(kPGothic, 16, FontStyle::bold), QColor(kWhite), QColor(0, 0, 0), false, Qt::AlignLeft},
      QStringLiteral("a long line that passes the edge"));
  // Without wrapping, the long text stays on one 16-pixel line even though it passes the 60-pixel
  // edge.
  EXPECT_LT(RowsWithInk(label, kWhite).last, 20);  // one line, descenders included
  label.setText(QStringLiteral("one\ntwo"));
  // The break starts a second line, pushing ink below row 24.
  EXPECT_GT(RowsWithInk(label, kWhite).last, 24);
}

TEST(LayoutLabel, RightAlignedTextEndsAtTheRightEdge) {
  QWidget parent;
  LayoutLabel label(
      &parent, "time_l", {0, 0, 273, 17},
      {LayoutFont(kPGothic, 13, FontStyle::bold), QColor(kWhite), QColor(0, 0, 0), false, Qt::AlignRight},
      QStringLiteral("死ぬまで後:365日"));
  // In a 273-pixel label, right-aligned text this short leaves the left part empty, so no ink
  // appears before column 151.
  EXPECT_GT(LeftmostInk(label, kWhite), 150);
}

TEST(LayoutLabel, AFilledLabelShowsATextAgainInItsNewColour) {
  const LabelLook look{LayoutFont(kPGothic, 16, FontStyle::bold), QColor(kWhite), QColor(0, 0, 0), false,
                       Qt::AlignLeft};
  QWidget parent;
  LayoutLabel label(&parent, "score_l", {0, 0, 120, 16}, look, QStringLiteral("POINT:1点"));
  // Each grab paints the label, so the final picture must carry nothing over from the earlier
  // texts or the earlier colour.
  label.grab();
  label.setText(QStringLiteral("POINT:2点"));
  label.grab();
  label.setTextColor(Qt::red);
  label.setText(QStringLiteral("POINT:1点"));
  LabelLook red = look;
  red.text = Qt::red;
  LayoutLabel fresh(&parent, "fresh", {0, 0, 120, 16}, red, QStringLiteral("POINT:1点"));
  // The repainted label must match, pixel for pixel, one built red from the start, with no white
  // ink left over.
  EXPECT_EQ(label.grab().toImage(), fresh.grab().toImage());
  EXPECT_EQ(RowsWithInk(label, kWhite).first, -1);
}

}  // namespace
