// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The picture control: its drawing surface, the title copy and loading.
#include "game/widgets/picture_box.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QPainter>
#include <QWidget>

#include "game/cp932.h"
#include "game/game_error.h"
#include "game/widgets/glyph.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"

namespace {

class PictureBoxTest : public ::testing::Test {
 protected:
  PictureBoxTest() {
    parent.resize(300, 300);
    box.setGeometry(0, 0, 273, 200);
    holder.setGeometry(464, 68, 25, 25);
  }
  QWidget parent;
  PictureBox box{&parent};
  PictureBox holder{&parent};
};

TEST_F(PictureBoxTest, DrawingBeforeAnyPictureGivesASurfaceOfTheControlsSize) {
  EXPECT_TRUE(box.picture().isNull());
  box.fillBlack(QRect(0, 0, 10, 10));
  ASSERT_EQ(box.picture().size(), QSize(273, 200));
  EXPECT_EQ(box.picture().pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(box.picture().pixel(9, 9), qRgb(0, 0, 0));
  EXPECT_NE(box.picture().pixel(10, 10), qRgb(0, 0, 0));
}

TEST_F(PictureBoxTest, TitleCopyStretchesTheSourceRectangleIntoTheDestination) {
  holder.surface() = RuntimeFolder::TitlePicture();  // red left of x 159, green from it, white from y 253
  struct Row {
    QRect destination;
    QPoint red, green;
  } rows[] = {
      {QRect(0, 0, 273, 200), {135, 199}, {137, 0}},
      {QRect(-5, 0, 283, 200), {134, 100}, {137, 100}},
      {QRect(0, -5, 273, 215), {0, 0}, {272, 199}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.destination.x() * 10 + row.destination.y());
    box.fillBlack(QRect(0, 0, 273, 200));
    box.copyStretched(holder, QRect(0, 0, 318, 253), row.destination);
    EXPECT_EQ(box.picture().pixel(row.red), qRgb(255, 0, 0));
    EXPECT_EQ(box.picture().pixel(row.green), qRgb(0, 255, 0));
  }
  // No white row of the picture (y 253 and below) is ever copied.
  for (int x = 0; x < 273; ++x) ASSERT_NE(box.picture().pixel(x, 199), qRgb(255, 255, 255));
}

QImage PaintedByItself(PictureBox& box) {
  QImage painted(box.size(), QImage::Format_RGB32);
  painted.fill(Qt::magenta);
  box.render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
  return painted;
}

// Copies are kept stretched for the next tick; each must equal a plain stretched draw, every time,
// both on the screen (painted straight from the copy) and on the surface (drawn when read).
TEST_F(PictureBoxTest, RepeatedTitleCopiesEqualAPlainStretchedDraw) {
  holder.surface() = RuntimeFolder::TitlePicture();
  QImage black(273, 200, QImage::Format_RGB32);
  black.fill(Qt::black);
  const QRect destinations[] = {QRect(0, 0, 273, 200), QRect(-5, 0, 278, 200), QRect(0, -5, 273, 210)};
  for (int round = 0; round < 2; ++round) {
    for (const QRect& destination : destinations) {
      SCOPED_TRACE(destination.x() * 10 + destination.y());
      QImage expected = black.copy();
      QPainter(&expected).drawImage(destination, holder.picture(), QRect(0, 0, 318, 253));
      box.fillBlack(QRect(0, 0, 273, 200));
      EXPECT_EQ(PaintedByItself(box), black);
      box.copyStretched(holder, QRect(0, 0, 318, 253), destination);
      EXPECT_EQ(PaintedByItself(box), expected);
      EXPECT_EQ(box.picture(), expected);
    }
  }
}

// The title picture is kept as read, in 256 colours: every title copy must show the pixels a copy
// of its 32-bit form shows. Each pixel's colour tells its place, so a shifted sample shows.
TEST_F(PictureBoxTest, TitleCopiesFromA256ColourFileEqualThoseOfIts32BitForm) {
  QImage indexed(318, 253, QImage::Format_Indexed8);
  QList<QRgb> colours;
  for (int i = 0; i < 256; ++i) colours.append(qRgb(i, (i * 37) & 255, 255 - i));
  indexed.setColorTable(colours);
  for (int y = 0; y < indexed.height(); ++y)
    for (int x = 0; x < indexed.width(); ++x)
      indexed.setPixel(x, y, static_cast<uint>((x * 7 + y * 13) & 255));
  RuntimeFolder folder;
  ASSERT_TRUE(indexed.save(QString::fromStdString(folder.file("title.bmp").string()), "BMP"));
  holder.loadFromFile(folder.file("title.bmp"));
  const QImage wide = indexed.convertToFormat(QImage::Format_RGB32);
  for (const QRect& destination : {QRect(0, 0, 273, 200), QRect(-5, 0, 283, 200), QRect(0, -5, 273, 215)}) {
    SCOPED_TRACE(destination.x() * 10 + destination.y());
    QImage expected(273, 200, QImage::Format_RGB32);
    expected.fill(Qt::black);
    QPainter(&expected).drawImage(destination, wide, QRect(0, 0, 318, 253));
    box.fillBlack(QRect(0, 0, 273, 200));
    box.copyStretched(holder, QRect(0, 0, 318, 253), destination);
    EXPECT_EQ(PaintedByItself(box), expected);
  }
  EXPECT_EQ(holder.picture(), wide);
}

// Drawing on part of a title frame, or a second copy over it, starts from the whole frame.
TEST_F(PictureBoxTest, DrawingOverATitleFrameKeepsWhatItShows) {
  holder.surface() = RuntimeFolder::TitlePicture();
  box.fillBlack(QRect(0, 0, 273, 200));
  box.copyStretched(holder, QRect(0, 0, 318, 253), QRect(0, 0, 273, 200));
  box.copyStretched(holder, QRect(0, 0, 100, 100), QRect(200, 0, 50, 50));
  box.fillBlack(QRect(0, 0, 10, 10));
  QImage expected(273, 200, QImage::Format_RGB32);
  expected.fill(Qt::black);
  {
    QPainter painter(&expected);
    painter.drawImage(QRect(0, 0, 273, 200), holder.picture(), QRect(0, 0, 318, 253));
    painter.drawImage(QRect(200, 0, 50, 50), holder.picture(), QRect(0, 0, 100, 100));
    painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
  }
  EXPECT_EQ(PaintedByItself(box), expected);
  EXPECT_EQ(box.picture(), expected);
}

TEST_F(PictureBoxTest, CopyFromAnEmptyPictureDrawsBlack) {
  box.fillBlack(QRect(0, 0, 273, 200));
  box.copyStretched(holder, QRect(0, 0, 318, 253), QRect(0, 0, 273, 200));
  for (QPoint p : {QPoint(0, 0), QPoint(136, 100), QPoint(272, 199)})
    EXPECT_EQ(box.picture().pixel(p), qRgb(0, 0, 0));
}

// The window is not painted beneath the box, so the box paints all it covers: where no picture
// lies, the window's own background.
TEST_F(PictureBoxTest, PicturesAreDrawnAtTheTopLeftOrStretched) {
  RuntimeFolder folder;
  parent.setPalette(QPalette(QColor(10, 20, 30)));
  parent.setAutoFillBackground(true);
  EXPECT_EQ(PaintedByItself(box).pixel(0, 0), qRgb(10, 20, 30));
  box.loadFromFile(folder.file("cg/start.bmp"));  // 100 x 50 blue
  EXPECT_EQ(PaintedByItself(box).pixel(150, 100), qRgb(10, 20, 30));
  QImage shown = parent.grab(QRect(0, 0, 273, 200)).toImage();
  EXPECT_EQ(shown.pixel(99, 49), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(150, 100), qRgb(10, 20, 30));
  box.setStretch(true);
  shown = parent.grab(QRect(0, 0, 273, 200)).toImage();
  EXPECT_EQ(shown.pixel(150, 100), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(272, 199), qRgb(0, 0, 255));
}

TEST_F(PictureBoxTest, AMissingOrUnreadablePictureRaisesAnErrorNamingTheFile) {
  RuntimeFolder folder;
  folder.write("cg/broken.bmp", "BM not a bitmap");
  for (const char* name : {"cg/missing.bmp", "cg/broken.bmp"}) {
    SCOPED_TRACE(name);
    try {
      box.loadFromFile(folder.file(name));
      ADD_FAILURE() << "no error";
    } catch (const GameError& error) {
      std::string message = Utf8FromCp932(error.what());
      EXPECT_NE(message.find(folder.file(name).string()), std::string::npos) << message;
    }
  }
  EXPECT_TRUE(box.picture().isNull());
}

// Qt decodes file names; the box reads by the name's own bytes, so a picture in a folder named in
// Shift-JIS bytes loads, and a message names that folder readably.
TEST_F(PictureBoxTest, APictureInAFolderNamedInShiftJisLoads) {
  RuntimeFolder folder;
  const std::filesystem::path foreign = folder.path() / std::string("\x83\x51\x81\x5B\x83\x80");
  std::filesystem::create_directory(foreign);
  std::filesystem::copy_file(folder.file("cg/start.bmp"), foreign / "start.bmp");
  box.loadFromFile(foreign / "start.bmp");
  EXPECT_EQ(box.picture().size(), QSize(100, 50));
  try {
    box.loadFromFile(foreign / "missing.bmp");
    ADD_FAILURE() << "no error";
  } catch (const GameError& error) {
    EXPECT_EQ(Utf8FromCp932(error.what()),
              "ファイル " + folder.path().string() + "/\\x83Q\\x81[\\x83\\x80/missing.bmp が見つかりません");
  }
}

// Nothing writes the FIFO: a load that waited on it would never return, so the test ends itself
// (SIGALRM) past a deadline.
TEST_F(PictureBoxTest, AFifoIsRefusedAtOnceNamingIt) {
  RuntimeFolder folder;
  folder.remove("cg/start.bmp");
  ASSERT_EQ(::mkfifo(folder.file("cg/start.bmp").c_str(), 0600), 0);
  ::alarm(10);
  try {
    box.loadFromFile(folder.file("cg/start.bmp"));
    ADD_FAILURE() << "no error";
  } catch (const GameError& error) {
    EXPECT_EQ(Utf8FromCp932(error.what()),
              "画像ファイル " + folder.file("cg/start.bmp").string() + " を読み込めません");
  }
  EXPECT_TRUE(LoadGlyph(folder.file("cg/start.bmp")).isNull());
  ::alarm(0);
}

}  // namespace
