// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/glyph.h"

#include <QPixmap>

#include "game/file_bytes.h"
#include "game/widgets/picture_bytes.h"

QImage GlyphImage(const QImage& bitmap) {
  QImage glyph = bitmap.convertToFormat(QImage::Format_ARGB32);
  if (glyph.isNull()) return glyph;
  QRgb transparent = glyph.pixel(0, glyph.height() - 1);
  for (int y = 0; y < glyph.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
    for (int x = 0; x < glyph.width(); ++x) {
      if (row[x] == transparent) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  return glyph;
}

QIcon LoadGlyph(const std::filesystem::path& file) {
  // A glyph is a bitmap of a few KiB; read by its name's bytes, since Qt decodes file names.
  constexpr uint64_t kMaxGlyphBytes = uint64_t{1} << 20;
  FileRead read = ReadRegularFile(file, kMaxGlyphBytes);
  if (!read.bytes) return QIcon();
  const QImage bitmap = PictureFromBytes(*read.bytes);
  if (bitmap.isNull()) return QIcon();
  return QIcon(QPixmap::fromImage(GlyphImage(bitmap)));
}
