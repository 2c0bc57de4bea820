// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "icons.h"

#include <QDir>

#include "pixel_canvas.h"
#include "sprites.h"

namespace zeru::content {
namespace {

// A night-blue tile with cut corners and a dark rim, the ground of every size.
void DrawTile(PixelCanvas& canvas) {
  const int n = canvas.width();
  canvas.Rect(1, 0, n - 2, n, Ink::kOutline);
  canvas.Rect(0, 1, n, n - 2, Ink::kOutline);
  canvas.Rect(1, 1, n - 2, n - 2, Ink::kNight1);
  canvas.Rect(2, 1, n - 4, n / 2 - 1, Ink::kNight2);
}

// The hero's head and shoulders: the top rows of the standing figure, as many as the art holds.
PixelCanvas SmallArt(int art) {
  PixelCanvas canvas = PixelCanvas::Layer(art, art);
  DrawTile(canvas);
  PixelCanvas hero = PixelCanvas::Layer(14, 24);
  DrawHero(hero, 0, 0);
  PixelCanvas head = PixelCanvas::Layer(14, art - 2);
  head.image() = hero.image().copy(0, 0, 14, art - 2);
  canvas.Stamp(head, (art - 14) / 2 + 1, 2);
  return canvas;
}

// The hero with the sword raised, whole.
PixelCanvas LargeArt() {
  PixelCanvas canvas = PixelCanvas::Layer(32, 32);
  DrawTile(canvas);
  DrawHeroSwordUp(canvas, 9, 1);
  return canvas;
}

}  // namespace

QImage RenderIcon(int size) {
  int art = size >= 128 ? 32 : (size % 24 == 0 ? 24 : 16);
  QImage image = (art == 32 ? LargeArt() : SmallArt(art)).image();
  return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool WriteIcons(const QString& folder, QString* error) {
  for (int size : kIconSizes) {
    const QString dir = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = dir + QStringLiteral("/zeru.png");
    if (!QDir().mkpath(dir) || !RenderIcon(size).save(file, "PNG")) {
      *error = QStringLiteral("cannot write %1").arg(file);
      return false;
    }
  }
  return true;
}

}  // namespace zeru::content
