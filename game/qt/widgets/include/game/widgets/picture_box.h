// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/catalogue.h"

class QPainter;

// A picture control with a drawing surface. The picture is drawn at the top left, or stretched
// to the control when the stretch flag is set; with no picture the control draws nothing. The
// loaded picture is itself the drawing surface; drawing before any picture has been loaded
// first gives the control an empty surface of its own size.
class PictureBox : public QWidget {
  Q_OBJECT

 public:
  // texts: the language of the load failures.
  explicit PictureBox(QWidget* parent, const Catalogue& texts = Catalogue::Japanese());

  // Replaces the picture. Throws GameError naming the file when it is missing or unreadable.
  void loadFromFile(const std::filesystem::path& file);
  // The file of the picture shown, or of the picture a copy was made from.
  const std::filesystem::path& file() const { return file_; }

  void setStretch(bool stretch);
  bool stretch() const { return stretch_; }

  // Rectangles exclude their right and bottom edges.
  void fillBlack(const QRect& area);
  // A plain stretched copy (no smoothing) of source, a rectangle of the other control's surface,
  // into destination. Pixels of source that lie outside that surface copy as black.
  void copyStretched(const PictureBox& from, const QRect& source, const QRect& destination);

  const QImage& picture() const;
  // The surface the next drawing works on: the picture, or a new empty one.
  QImage& surface();

 signals:
  void fileChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Catalogue& texts_;
  // The title animation blacks out the whole box and then covers it with a stretched copy, 200
  // times a second. Such a frame is kept as it is described and painted straight to the screen;
  // the surface is drawn only when something reads it or draws on part of it.
  struct BlackFrame {
    QImage overlay;  // null: all black
    QPoint at;
  };
  // Draws what the box shows, at its own size.
  void paintFrame(QPainter& painter) const;
  bool isWholeSurface(const QRect& area) const;
  void showsFile(const std::filesystem::path& file);
  void drawPendingFrame() const;
  // Converts a picture kept as read into the 32-bit surface everything else draws on.
  void makeRgb32() const;

  mutable QImage picture_;  // null: no picture
  std::filesystem::path file_;
  mutable std::optional<BlackFrame> pending_;
  bool stretch_ = false;
  // The title animation copies the same picture into one of three rectangles 200 times a second:
  // each stretched copy is made once and then only blitted.
  struct Stretched {
    qint64 from;
    QRect source;
    QSize size;
    QImage image;
  };
  std::vector<Stretched> stretched_;
};
