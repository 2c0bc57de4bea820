// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The game's window enlarged a whole number of times, and full screen: what is shown, where
// clicks land, and that the game goes on unchanged across a toggle.
#include "game/display/game_display.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "game/cp932.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

constexpr QSize kGameSize(455, 351);

// 7 x 5 pixels, each of its own colour: stretched to the picture area, its pixels land on
// uneven widths (39 and 40 window pixels), which an enlargement must keep as they are.
QImage Checkers() {
  QImage picture(7, 5, QImage::Format_RGB32);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) picture.setPixel(x, y, qRgb(30 * x, 50 * y, (x + y) % 2 ? 255 : 0));
  }
  return picture;
}

// What the window shows, as the desktop would see it.
QImage Shown(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Clicks at a point of the window as the pointer would: through the window system, on whatever
// lies under it.
void ClickAt(QWidget& window, QPoint at) {
  QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

// The smallest rectangle holding every pixel of that colour.
QRect Bounds(const QImage& image, QRgb color) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == color) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

class EnlargedWindowTest : public ::testing::TestWithParam<int> {
 protected:
  EnlargedWindowTest() {
    folder.write("cg/checkers.bmp", "");
    Checkers().save(QString::fromStdString(folder.file("cg/checkers.bmp").string()), "BMP");
  }
  int scale() const { return GetParam(); }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  GameDisplay display{form, PlayerOptions{GetParam(), false, false}, nullptr};
};

TEST_P(EnlargedWindowTest, TheWindowIsScaleTimesTheGame) {
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  EXPECT_EQ(display.window().size(), kGameSize * scale());
  EXPECT_EQ(display.window().minimumSize(), display.window().maximumSize());
  EXPECT_EQ(display.window().windowTitle(), form.windowTitle());
  EXPECT_EQ(display.scale(), scale());
  // At scale 1 the game's own window is shown, as it always was.
  EXPECT_EQ(&display.window() == &form, scale() == 1);
}

TEST_P(EnlargedWindowTest, EveryPixelOfThePictureAndTheGlyphsIsAScaleByScaleSquare) {
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  form.setTimerEnabled(GameTimer::Timer3, false);  // nothing draws on the picture but the test
  form.setPictureStretch(true);
  form.loadPicture(Control::cg, folder.file("cg/checkers.bmp"));
  form.setEnabled(Control::bouken_b, true);
  QTest::qWait(20);
  const QImage shown = Shown(display.window());
  ASSERT_EQ(shown.size(), kGameSize * scale());
  // The same window at scale 1, with each pixel made a square: nearest neighbour, nothing smoothed.
  const QImage plain = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect pictureArea(0, 0, 273, 200);
  const QImage expected =
      plain.copy(pictureArea)
          .scaled(pictureArea.size() * scale(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  EXPECT_EQ(shown.copy(QRect(pictureArea.topLeft() * scale(), pictureArea.size() * scale())), expected);
  // The glyph on the adventure button: its yellow square is where it was, scale times larger.
  const QRect button(276, 204, 177, 33);
  const QRect glyph = Bounds(plain.copy(button), qRgb(255, 255, 0));
  ASSERT_EQ(glyph.size(), QSize(12, 12));
  const QRect scaledButton(button.topLeft() * scale(), button.size() * scale());
  EXPECT_EQ(Bounds(shown.copy(scaledButton), qRgb(255, 255, 0)),
            QRect(glyph.topLeft() * scale(), glyph.size() * scale()));
}

TEST_P(EnlargedWindowTest, AClickLandsOnTheButtonDrawnThere) {
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  ModalDialogAnswerer answerer;  // the second restart asks; Escape says no
  QSignalSpy restart(form.control(Control::Button1), SIGNAL(clicked()));
  const int n = scale();
  // Button1 covers (276, 308) to (452, 332); left of it lies the score panel.
  struct Click {
    QPoint at;
    int restarts;
  } clicks[] = {
      {{276 * n - 1, 320 * n}, 0},
      {{276 * n, 308 * n}, 1},
      {{453 * n - 1, 333 * n - 1}, 2},
      {{453 * n, 320 * n}, 2},
  };
  for (const Click& click : clicks) {
    SCOPED_TRACE(testing::Message() << click.at.x() << "," << click.at.y());
    ClickAt(display.window(), click.at);
    EXPECT_EQ(restart.count(), click.restarts);
  }
  EXPECT_FALSE(form.isTimerEnabled(GameTimer::Timer3));  // the first click restarted the game
  EXPECT_EQ(answerer.seen().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Scales, EnlargedWindowTest, ::testing::Values(1, 2, 3));

TEST(FullScreen, TheLargestWholeScaleThatFits) {
  struct Row {
    QSize area;
    int scale;
  } rows[] = {
      {{1280, 1024}, 2}, {{1920, 1080}, 3}, {{3840, 2160}, 6}, {{2730, 2106}, 6}, {{2729, 2106}, 5},
      {{800, 600}, 1},   {{455, 351}, 1},   {{300, 200}, 1},   {{1365, 700}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.area.width() << "x" << row.area.height());
    EXPECT_EQ(GameDisplay::FittingScale(kGameSize, row.area), row.scale);
  }
}

TEST(FullScreen, F11TogglesAndTheGameGoesOn) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  std::vector<PlayerOptions> remembered;
  GameDisplay display(form, PlayerOptions{2, false, true},
                      [&](const PlayerOptions& options) { remembered.push_back(options); });
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&display.window()));
  QTest::mouseClick(form.control(Control::Button1), Qt::LeftButton);
  ASSERT_TRUE(form.isTimerEnabled(GameTimer::Timer2));
  form.setText(Control::moji_l, "kept");
  const int daysBefore = form.state().my.days_left;

  QTest::keyClick(display.window().focusWidget(), Qt::Key_F11);
  ASSERT_EQ(remembered.size(), 1u);
  EXPECT_TRUE(remembered[0].fullscreen);
  EXPECT_EQ(remembered[0].scale, 2);
  EXPECT_TRUE(remembered[0].calmTitle);
  EXPECT_TRUE(display.window().isFullScreen());
  const QSize desktop = display.window().screen()->geometry().size();
  EXPECT_EQ(display.scale(), GameDisplay::FittingScale(kGameSize, desktop));

  QTest::qWait(50);
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer1));
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer2));
  EXPECT_EQ(form.text(Control::moji_l), "kept");
  EXPECT_EQ(form.state().my.days_left, daysBefore);

  QTest::keyClick(display.window().focusWidget(), Qt::Key_F11);
  ASSERT_EQ(remembered.size(), 2u);
  EXPECT_FALSE(remembered[1].fullscreen);
  EXPECT_FALSE(display.window().isFullScreen());
  EXPECT_EQ(display.scale(), 2);
  EXPECT_EQ(display.window().size(), kGameSize * 2);
}

TEST(FullScreen, F11InABoxOverTheGameChangesNothing) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  int remembered = 0;
  GameDisplay display(form, PlayerOptions{}, [&](const PlayerOptions&) { ++remembered; });
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&display.window()));
  ModalDialogAnswerer answerer([](QWidget* box) {
    QTest::keyClick(box, Qt::Key_F11);
    QTest::keyClick(box, Qt::Key_Escape);
  });
  form.showDialog("box");
  EXPECT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(remembered, 0);
  EXPECT_FALSE(display.window().isFullScreen());
}

}  // namespace

// While a message types, the thread is held and only the game's own repaint shows each frame.
TEST(EnlargedRepaint, TheGamesRepaintShowsAChangeAtOnce) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  GameDisplay display(form, PlayerOptions{2, false, false}, nullptr);
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  form.setTimerEnabled(GameTimer::Timer3, false);
  QTest::qWait(20);
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  display.screen()->viewport()->installEventFilter(&counter);
  form.setText(Control::moji_l, "typed");
  form.repaintNow();
  EXPECT_GE(counter.paints, 1);
}

TEST(FullScreen, AStartInFullScreenFillsTheScreenAtTheFittingScale) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  GameDisplay display(form, PlayerOptions{1, true, false}, nullptr);
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  EXPECT_TRUE(display.window().isFullScreen());
  const QSize desktop = display.window().screen()->geometry().size();
  EXPECT_EQ(display.window().size(), desktop);
  EXPECT_EQ(display.scale(), GameDisplay::FittingScale(kGameSize, desktop));
}

// The keyboard reaches the game's controls through the enlarging screen as it does without it.
TEST(EnlargedKeyboard, OneTabReachesTheRecordResetAndSpacePressesIt) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  GameDisplay display(form, PlayerOptions{2, false, false}, nullptr);
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&display.window()));
  ASSERT_EQ(form.focusWidget(), form.control(Control::Button1));
  QTest::keyClick(display.window().windowHandle(), Qt::Key_Tab);
  ASSERT_EQ(form.focusWidget(), form.findChild<QWidget*>(QStringLiteral("BitBtn1")));
  folder.write("dat/my.dat", "");
  // It asks first; Y answers yes.
  ModalDialogAnswerer answerer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Y); });
  QTest::keyClick(display.window().windowHandle(), Qt::Key_Space);
  EXPECT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, 10), Sjis("？？？？") + "\r\n");
}

// Where F11 brings the window back: where it was, or centred when the game started in full
// screen; the client area's place, which no frame changes.
TEST(FullScreen, F11ReturnsTheWindowWhereItWas) {
  RuntimeFolder folder;
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    GameInWindow form(folder.path());
    GameDisplay display(form, PlayerOptions{scale, false, false}, nullptr);
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
    for (QPoint place : {QPoint(120, 90), QPoint(60, 40)}) {
      display.window().move(place);  // the player moves the window
      const QPoint client = display.window().geometry().topLeft();
      display.toggleFullScreen();
      ASSERT_TRUE(display.window().isFullScreen());
      display.toggleFullScreen();
      EXPECT_FALSE(display.window().isFullScreen());
      EXPECT_EQ(display.window().geometry().topLeft(), client);
      EXPECT_EQ(display.window().size(), kGameSize * scale);
    }
  }
  GameInWindow form(folder.path());
  GameDisplay display(form, PlayerOptions{1, true, false}, nullptr);
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  display.toggleFullScreen();
  const QRect desktop = display.window().screen()->availableGeometry();
  EXPECT_EQ(display.window().geometry().center(), desktop.center());
  EXPECT_TRUE(desktop.contains(display.window().geometry()));
}
