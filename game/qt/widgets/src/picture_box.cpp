// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/picture_box.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <string>

#include "game/file_bytes.h"
#include "game/game_error.h"
#include "game/path_text.h"
#include "game/widgets/picture_bytes.h"

namespace {

// A picture file of more than this is refused unread: the game's pictures are bitmaps of a few
// hundred KiB at most.
constexpr uint64_t kMaxPictureBytes = uint64_t{64} << 20;

// The message of a failed load, in code page 932, with the path as readable text.
std::string LoadFailure(const Catalogue& texts, const std::filesystem::path& file, bool missing) {
  return missing ? texts.format("ファイル %s が見つかりません", {PathText(file)})
                 : texts.format("画像ファイル %s を読み込めません", {PathText(file)});
}

}  // namespace

// The box paints every pixel it covers itself, so the window is not painted beneath it first:
// the title animation repaints the box 200 times a second.
PictureBox::PictureBox(QWidget* parent, const Catalogue& texts) : QWidget(parent), texts_(texts) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::loadFromFile(const std::filesystem::path& file) {
  // Read as bytes by their name's own bytes: Qt's file names are decoded text, and a FIFO is
  // refused rather than waited on.
  FileRead read = ReadRegularFile(file, kMaxPictureBytes);
  if (!read.bytes) throw GameError(LoadFailure(texts_, file, read.missing));
  QImage loaded = PictureFromBytes(*read.bytes);
  if (loaded.isNull()) throw GameError(LoadFailure(texts_, file, false));
  // Kept as read (the title picture in 256 colours is a quarter of its 32-bit size) until it is
  // shown, drawn on or read.
  picture_ = std::move(loaded);
  pending_.reset();
  update();
  showsFile(file);
}

void PictureBox::showsFile(const std::filesystem::path& file) {
  if (file == file_) return;
  file_ = file;
  emit fileChanged();
}

void PictureBox::setStretch(bool stretch) {
  stretch_ = stretch;
  update();
}

const QImage& PictureBox::picture() const {
  drawPendingFrame();
  makeRgb32();
  return picture_;
}

QImage& PictureBox::surface() {
  if (picture_.isNull()) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(Qt::white);
  }
  drawPendingFrame();
  makeRgb32();
  return picture_;
}

void PictureBox::makeRgb32() const {
  if (!picture_.isNull() && picture_.format() != QImage::Format_RGB32)
    picture_ = picture_.convertToFormat(QImage::Format_RGB32);
}

bool PictureBox::isWholeSurface(const QRect& area) const {
  const QSize surfaceSize = picture_.isNull() ? size() : picture_.size();
  return surfaceSize == size() && area.contains(rect());
}

void PictureBox::drawPendingFrame() const {
  if (!pending_) return;
  if (picture_.isNull() || picture_.format() != QImage::Format_RGB32)
    picture_ = QImage(picture_.isNull() ? size() : picture_.size(), QImage::Format_RGB32);
  picture_.fill(Qt::black);
  if (!pending_->overlay.isNull()) QPainter(&picture_).drawImage(pending_->at, pending_->overlay);
  pending_.reset();
}

void PictureBox::fillBlack(const QRect& area) {
  if (isWholeSurface(area)) {
    pending_ = BlackFrame{};
  } else {
    QPainter painter(&surface());
    painter.fillRect(area, Qt::black);
  }
  update();
}

void PictureBox::copyStretched(const PictureBox& from, const QRect& source, const QRect& destination) {
  showsFile(from.file_);
  // Read as kept: the title's copies, which shrink the picture or keep its size, take the same
  // pixels from 256 colours as from 32 bits.
  from.drawPendingFrame();
  const QImage& picture = from.picture_;
  if (!picture.isNull() && picture.rect().contains(source)) {
    auto found = std::find_if(stretched_.begin(), stretched_.end(), [&](const Stretched& s) {
      return s.from == picture.cacheKey() && s.source == source && s.size == destination.size();
    });
    if (found == stretched_.end()) {
      constexpr size_t kKept = 4;
      if (stretched_.size() == kKept) stretched_.erase(stretched_.begin());
      QImage image(destination.size(), QImage::Format_RGB32);
      QPainter(&image).drawImage(image.rect(), picture, source);
      found = stretched_.insert(stretched_.end(),
                                Stretched{picture.cacheKey(), source, destination.size(), image});
    }
    if (pending_ && pending_->overlay.isNull()) {
      pending_->overlay = found->image;
      pending_->at = destination.topLeft();
    } else {
      QPainter painter(&surface());
      painter.drawImage(destination.topLeft(), found->image);
    }
    update();
    return;
  }
  QImage copied(source.size(), QImage::Format_RGB32);
  copied.fill(Qt::black);
  if (!picture.isNull()) {
    QPainter sourcePainter(&copied);
    sourcePainter.drawImage(QPoint(0, 0), picture, source);
  }
  QPainter painter(&surface());
  painter.drawImage(destination, copied);
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!painter.deviceTransform().isScaling()) {
    paintFrame(painter);
    return;
  }
  // Shown enlarged: the frame is drawn at its own size first, so that every one of its pixels,
  // also those of a stretched picture, becomes one whole square.
  QImage frame(size(), QImage::Format_RGB32);
  {
    QPainter framePainter(&frame);
    paintFrame(framePainter);
  }
  painter.drawImage(QPoint(0, 0), frame);
}

void PictureBox::paintFrame(QPainter& painter) const {
  if (pending_) {
    QRegion black(rect());
    if (!pending_->overlay.isNull()) {
      painter.drawImage(pending_->at, pending_->overlay);
      black -= QRect(pending_->at, pending_->overlay.size());
    }
    for (const QRect& area : black) painter.fillRect(area, Qt::black);
    return;
  }
  QRegion uncovered(rect());
  makeRgb32();
  if (!picture_.isNull()) {
    if (stretch_) {
      painter.drawImage(rect(), picture_);
      return;
    }
    painter.drawImage(QPoint(0, 0), picture_);
    uncovered -= picture_.rect();
  }
  // What the window itself would have painted there.
  for (const QRect& area : uncovered) painter.fillRect(area, palette().window());
}
