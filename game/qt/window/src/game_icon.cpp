// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/game_icon.h"

#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <map>
#include <utility>

#include "game/widgets/qt_path.h"

namespace {

// Window managers draw a window's icon at 128 pixels at most; a larger picture would only be
// decoded (the launcher takes the installed theme's own).
constexpr int kLargestWindowIcon = 128;

// The icon's PNG files by their size in pixels, read whenever a picture is asked for. The window
// system asks once per window, so no picture of the icon stays in memory for the life of the game.
class IconFiles : public QIconEngine {
 public:
  explicit IconFiles(std::map<int, QString> files) : files_(std::move(files)) {}

  QIconEngine* clone() const override { return new IconFiles(files_); }
  bool isNull() override { return files_.empty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const auto& [side, file] : files_) sizes.append(QSize(side, side));
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = nearestSide(size);
    return side == 0 ? QSize() : QSize(side, side).boundedTo(size);
  }

  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
    const int side = nearestSide(size);
    if (side == 0) return QPixmap();
    // Read as PNG without guessing: guessing loads every image format plugin Qt has to ask it.
    QImageReader png(files_.at(side), "png");
    png.setAutoDetectImageFormat(false);
    QImage picture = png.read();
    if (picture.width() > size.width() || picture.height() > size.height())
      picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(std::move(picture));
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
  }

 private:
  // The smallest size at least as large as asked, else the largest; 0 with no file.
  int nearestSide(const QSize& size) const {
    if (files_.empty()) return 0;
    const auto larger = files_.lower_bound(std::max(size.width(), size.height()));
    return larger != files_.end() ? larger->first : files_.rbegin()->first;
  }

  std::map<int, QString> files_;
};

// Every <size>x<size>/apps/zeru.png of a hicolor folder up to the largest window icon that starts
// as a PNG file does.
std::map<int, QString> IconFilesIn(const std::filesystem::path& hicolor) {
  const QDir folder(QtPath(hicolor));
  std::map<int, QString> files;
  for (const QString& size : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const int side = size.section(QLatin1Char('x'), 0, 0).toInt();
    if (side <= 0 || side > kLargestWindowIcon) continue;
    const QString file = folder.filePath(size + QStringLiteral("/apps/zeru.png"));
    QImageReader png(file, "png");
    png.setAutoDetectImageFormat(false);
    if (png.canRead()) files[side] = file;
  }
  return files;
}

}  // namespace

QIcon LoadGameIcon(const std::filesystem::path& exeDir) {
  for (const std::filesystem::path& hicolor :
       {exeDir / "icons" / "hicolor", exeDir / ".." / "share" / "icons" / "hicolor"}) {
    if (std::map<int, QString> files = IconFilesIn(hicolor); !files.empty())
      return QIcon(new IconFiles(std::move(files)));
  }
  return QIcon::fromTheme(QStringLiteral("zeru"));
}
