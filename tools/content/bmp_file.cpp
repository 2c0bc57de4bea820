// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "bmp_file.h"

#include <cstdint>
#include <vector>

#include "little_endian.h"
#include "whole_file.h"

namespace zeru::content {

bool WriteIndexedBmp(const QImage& indexed, const QString& path) {
  // Any image that is not 8-bit indexed, or whose table has more than 256 colours, is refused
  // before anything is written.
  if (indexed.format() != QImage::Format_Indexed8 || indexed.colorCount() > 256) return false;
  constexpr uint32_t kFileHeaderBytes = 14;
  constexpr uint32_t kInfoHeaderBytes = 40;
  constexpr uint32_t kTableBytes = 256 * 4;
  const uint32_t width = indexed.width();
  const uint32_t height = indexed.height();
  // Rounds the width up to a multiple of 4: for example, width 24 gives 24 and width 25 gives 28.
  const uint32_t stride = (width + 3) & ~3u;  // rows are padded to 4 bytes
  // 14 + 40 + 1024 = 1078 bytes before the first pixel. This holds because the table written below
  // always has 256 entries.
  const uint32_t pixel_offset = kFileHeaderBytes + kInfoHeaderBytes + kTableBytes;
  const uint32_t image_bytes = stride * height;

  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_bytes);
  out.push_back('B');
  out.push_back('M');
  // The total file size, followed by the two zeroed reserved fields.
  PutU32(out, pixel_offset + image_bytes);
  PutU32(out, 0);
  PutU32(out, pixel_offset);

  PutU32(out, kInfoHeaderBytes);
  PutU32(out, width);
  PutU32(out, height);  // positive: rows stored bottom-up
  PutU16(out, 1);       // planes
  PutU16(out, 8);       // bits per pixel
  PutU32(out, 0);       // no compression
  PutU32(out, image_bytes);
  PutU32(out, 2835);  // 72 dpi, in pixels per metre
  PutU32(out, 2835);
  // The number of colours used matches the full table. The following 0 is the count of important
  // colours.
  PutU32(out, 256);
  PutU32(out, 0);

  const QList<QRgb> table = indexed.colorTable();
  for (int i = 0; i < 256; ++i) {
    // Entries beyond the image's own table are written black, so the table is always 1024 bytes
    // long.
    const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
    // Each table entry is stored as blue, green, red, then a zero byte.
    out.push_back(qBlue(c));
    out.push_back(qGreen(c));
    out.push_back(qRed(c));
    out.push_back(0);
  }
  // The last scanline is written first, to match the positive height.
  for (int y = static_cast<int>(height) - 1; y >= 0; --y) {
    const uchar* row = indexed.constScanLine(y);
    out.insert(out.end(), row, row + width);
    // Zero bytes pad each row out to the stride. For example, width 25 adds 3 bytes.
    out.insert(out.end(), stride - width, 0);
  }

  return SaveWholeFile(path, reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
}

}  // namespace zeru::content
