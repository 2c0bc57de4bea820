// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/game_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

#include "game/widgets/qt_path.h"

namespace {

// Window managers draw a window's icon at 128 pixels at most; a larger picture would only be
// decoded and kept for the life of the game (the launcher takes the installed theme's own).
constexpr int kLargestWindowIcon = 128;

// Adds every <size>x<size>/apps/zeru.png of a hicolor folder up to the largest window icon; false
// when there is none.
bool AddSizes(QIcon& icon, const std::filesystem::path& hicolor) {
  const QDir folder(QtPath(hicolor));
  bool found = false;
  for (const QString& size : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (size.section(QLatin1Char('x'), 0, 0).toInt() > kLargestWindowIcon) continue;
    // Read as PNG without guessing: guessing loads every image format plugin Qt has to ask it.
    QImageReader png(folder.filePath(size + QStringLiteral("/apps/zeru.png")), "png");
    png.setAutoDetectImageFormat(false);
    if (const QImage picture = png.read(); !picture.isNull()) {
      icon.addPixmap(QPixmap::fromImage(picture));
      found = true;
    }
  }
  return found;
}

}  // namespace

QIcon LoadGameIcon(const std::filesystem::path& exeDir) {
  QIcon icon;
  if (AddSizes(icon, exeDir / "icons" / "hicolor")) return icon;
  if (AddSizes(icon, exeDir / ".." / "share" / "icons" / "hicolor")) return icon;
  return QIcon::fromTheme(QStringLiteral("zeru"));
}
