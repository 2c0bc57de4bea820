// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// High contrast, measured on what the window shows: the day and map lines over the picture and
// the score lines reach 4.5 : 1 against what lies behind them, and the focus ring is two pixels.
#include "game/window/high_contrast.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <map>

#include "game/window/main_window.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

double Luminance(QRgb pixel) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The least contrast between the text's colour and any colour that covers at least a tenth of the
// rest of the area: what the letters stand against.
double TextContrast(const QImage& shot, const QRect& area, QRgb text) {
  std::map<QRgb, int> counts;
  int total = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = shot.pixel(x, y) | 0xff000000u;
      if (pixel == text) continue;
      ++counts[pixel];
      ++total;
    }
  }
  double least = 21;
  for (auto [color, count] : counts)
    if (count * 10 >= total) least = std::min(least, Contrast(color, text));
  return least;
}

class HighContrastTest : public ::testing::Test {
 protected:
  HighContrastTest() {
    // A picture as light as the lines' own colour would let them vanish.
    QImage light(100, 50, QImage::Format_RGB32);
    light.fill(qRgb(255, 200, 255));
    light.save(QString::fromStdString(folder.file("cg/start.bmp").string()), "BMP");
  }

  QImage shot() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
};

TEST_F(HighContrastTest, TheLinesStandOutAtLeastFourAndAHalfToOneAndTheRingIsTwoPixels) {
  UseHighContrast(form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(static_cast<QPushButton*>(form.control(Control::Button1)), Qt::LeftButton);
  QTest::qWait(50);
  const QImage after = shot();
  const QRgb fuchsia = qRgb(255, 0, 255);
  EXPECT_GE(TextContrast(after, form.control(Control::time_l)->geometry(), fuchsia), 4.5);
  EXPECT_GE(TextContrast(after, form.control(Control::stage_l)->geometry(), fuchsia), 4.5);
  EXPECT_GE(TextContrast(after, form.control(Control::score_l)->geometry(), qRgb(0, 0, 255)), 4.5);
  EXPECT_GE(TextContrast(after, form.control(Control::hi_l)->geometry(), qRgb(0, 0, 128)), 4.5);

  // The restart button has the focus: two black rows inside its edge, above its caption.
  QWidget* restart = form.control(Control::Button1);
  ASSERT_TRUE(restart->hasFocus());
  const QPoint top = restart->geometry().topLeft() + QPoint(restart->width() / 2, 0);
  EXPECT_EQ(after.pixel(top + QPoint(0, 3)), qRgb(0, 0, 0));
  EXPECT_EQ(after.pixel(top + QPoint(0, 4)), qRgb(0, 0, 0));
}

TEST_F(HighContrastTest, WithoutTheOptionTheLinesLieOnThePictureAsBefore) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(static_cast<QPushButton*>(form.control(Control::Button1)), Qt::LeftButton);
  QTest::qWait(50);
  EXPECT_LT(TextContrast(shot(), form.control(Control::time_l)->geometry(), qRgb(255, 0, 255)), 4.5);
  EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("lines_backing")), nullptr);
}

// Taken back while playing, high contrast leaves the window as it would be without it.
TEST_F(HighContrastTest, TakenBackItLeavesTheWindowAsWithoutIt) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(static_cast<QPushButton*>(form.control(Control::Button1)), Qt::LeftButton);
  form.setTimerEnabled(GameTimer::Timer1, false);
  QTest::qWait(50);
  form.setTimerEnabled(GameTimer::Timer2, false);  // a still picture to compare
  const QImage bare = shot();
  UseHighContrast(form);
  EXPECT_TRUE(UsesHighContrast(form));
  EXPECT_NE(shot(), bare);
  UseHighContrast(form, false);
  EXPECT_FALSE(UsesHighContrast(form));
  EXPECT_EQ(shot(), bare);
  EXPECT_EQ(form.control(Control::Button1)->style(), QApplication::style());
}

}  // namespace
