// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "contact_sheet.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include "glyphs.h"
#include "pictures.h"

namespace zeru::content {
namespace {

// Every picture is drawn into a 273 x 200 tile with an 18-pixel caption band below it, in 5
// columns separated by 8-pixel gaps.
constexpr int kTileW = 273, kTileH = 200, kCaptionH = 18, kGap = 8, kColumns = 5;

// The glyph as a button shows it: the lower-left pixel's colour drawn transparent.
QImage Keyed(const QImage& glyph) {
  // Converting to ARGB32 lets setPixel(…, 0) mean fully transparent. In an indexed format,
  // setPixel would take a table index instead of a colour.
  QImage keyed = glyph.convertToFormat(QImage::Format_ARGB32);
  // The lower-left pixel holds the key colour. Every pixel equal to it becomes transparent,
  // wherever it lies.
  const QRgb key = keyed.pixel(0, keyed.height() - 1);
  for (int y = 0; y < keyed.height(); ++y)
    for (int x = 0; x < keyed.width(); ++x)
      if (keyed.pixel(x, y) == key) keyed.setPixel(x, y, 0u);
  return keyed;
}

}  // namespace

bool WriteContactSheet(const QString& runtime_dir, const QString& png_path, QString* error) {
  const auto& pictures = PictureRecipes();
  const auto& glyphs = GlyphRecipes();
  // Rounds up: 7 pictures give (7 + 4) / 5 = 2 rows.
  const int rows = static_cast<int>((pictures.size() + kColumns - 1) / kColumns);
  // The band is tall enough for a 96-pixel glyph, its caption and three gaps.
  const int glyph_band = 96 + kCaptionH + 3 * kGap;
  // Width: 5 × (273 + 8) + 8 = 1413. The height adds one 226-pixel step per row of pictures, a
  // final gap and the glyph band.
  QImage sheet(kColumns * (kTileW + kGap) + kGap, rows * (kTileH + kCaptionH + kGap) + kGap + glyph_band,
               QImage::Format_RGB32);
  sheet.fill(qRgb(48, 48, 56));
  QPainter painter(&sheet);
  QFont font(QStringLiteral("IPAPGothic"));
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(Qt::white);

  for (size_t i = 0; i < pictures.size(); ++i) {
    const QString path = runtime_dir + QStringLiteral("/cg/") + QString::fromLatin1(pictures[i].file);
    QImage picture(path);
    // The first file that cannot be read ends the run with an error, and nothing is saved.
    if (picture.isNull()) {
      *error = QStringLiteral("cannot read %1").arg(path);
      return false;
    }
    // Only the top-left 318 x 253 region of the first picture is shown.
    if (i == 0) picture = picture.copy(0, 0, 318, 253);
    const int x = kGap + static_cast<int>(i % kColumns) * (kTileW + kGap);
    const int y = kGap + static_cast<int>(i / kColumns) * (kTileH + kCaptionH + kGap);
    // Drawing into a fixed rectangle scales every picture to 273 x 200, whatever its aspect ratio.
    painter.drawImage(QRect(x, y, kTileW, kTileH), picture);
    // The caption baseline sits 14 pixels into the caption band under the tile.
    painter.drawText(x, y + kTileH + 14, QString::fromLatin1(pictures[i].file));
  }

  int x = kGap;
  // The glyph band starts one extra gap below the last row of pictures.
  const int y = kGap + rows * (kTileH + kCaptionH + kGap) + kGap;
  for (const GlyphRecipe& recipe : glyphs) {
    const QString path = runtime_dir + QStringLiteral("/cg/") + QString::fromLatin1(recipe.file);
    const QImage glyph(path);
    if (glyph.isNull()) {
      *error = QStringLiteral("cannot read %1").arg(path);
      return false;
    }
    const QImage keyed = Keyed(glyph);
    // a button face behind both sizes
    painter.fillRect(QRect(x, y, 24 + kGap + 96 + 2 * kGap, 96 + 2 * kGap), QColor(212, 208, 200));
    // The 24-pixel glyph is offset 36 = (96 − 24) / 2 pixels, which centres it beside the large
    // one.
    painter.drawImage(QRect(x + kGap, y + kGap + 36, 24, 24), keyed);
    painter.drawImage(QRect(x + 2 * kGap + 24, y + kGap, 96, 96), keyed);
    painter.drawText(x, y + 96 + 2 * kGap + 14, QString::fromLatin1(recipe.file));
    // Advances 192 pixels: the 144-pixel face plus 48 pixels of space before the next glyph.
    x += 24 + 96 + 4 * kGap + 40;
  }
  painter.end();
  // The painter is ended first so that all drawing is finished before the image is saved.
  if (!sheet.save(png_path, "PNG")) {
    *error = QStringLiteral("cannot write %1").arg(png_path);
    return false;
  }
  return true;
}

}  // namespace zeru::content
