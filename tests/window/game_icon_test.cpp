// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The window's icon, found beside the game or under its prefix and read only when asked for.
#include "game/window/game_icon.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>

#include "common/temporary_folder.h"

namespace {

// Writes <hicolor>/<side>x<side>/apps/zeru.png in one colour.
void WriteIcon(const std::filesystem::path& hicolor, int side, QColor colour) {
  const std::filesystem::path folder = hicolor / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
  std::filesystem::create_directories(folder);
  QImage picture(side, side, QImage::Format_ARGB32);
  picture.fill(colour);
  ASSERT_TRUE(picture.save(QString::fromStdString((folder / "zeru.png").string()), "PNG"));
}

TEST(GameIcon, OffersEachReadablePngUpToTheLargestWindowIconAndReadsItWhenAsked) {
  TemporaryFolder exeDir("zeru-icon");
  const std::filesystem::path hicolor = exeDir.path() / "icons" / "hicolor";
  WriteIcon(hicolor, 16, Qt::red);
  WriteIcon(hicolor, 48, Qt::green);
  WriteIcon(hicolor, 256, Qt::blue);  // larger than any window manager draws a window's icon
  std::filesystem::create_directories(hicolor / "32x32" / "apps");
  std::ofstream(hicolor / "32x32" / "apps" / "zeru.png") << "not a picture";

  const QIcon icon = LoadGameIcon(exeDir.path());
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(48, 48)}));

  struct Case {
    QSize asked;
    QSize got;
    QColor colour;
  };
  for (const Case& c : {Case{{16, 16}, {16, 16}, Qt::red}, Case{{48, 48}, {48, 48}, Qt::green},
                        Case{{32, 32}, {32, 32}, Qt::green}, Case{{128, 128}, {48, 48}, Qt::green}}) {
    const QImage shown = icon.pixmap(c.asked).toImage();
    EXPECT_EQ(shown.size(), c.got) << c.asked.width();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), c.colour) << c.asked.width();
  }

  // Read from the file each time: an icon changed on disk is what the next window gets.
  WriteIcon(hicolor, 48, Qt::yellow);
  EXPECT_EQ(icon.pixmap(QSize(48, 48)).toImage().pixelColor(24, 24), QColor(Qt::yellow));
}

TEST(GameIcon, AnInstalledGameTakesTheIconsUnderItsPrefix) {
  TemporaryFolder prefix("zeru-icon");
  WriteIcon(prefix.path() / "share" / "icons" / "hicolor", 24, Qt::red);
  std::filesystem::create_directories(prefix.path() / "games");
  const QIcon icon = LoadGameIcon(prefix.path() / "games");
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(24, 24)}));
}

}  // namespace
