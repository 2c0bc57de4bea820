// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/picture_bytes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

QImage PictureFromBytes(const std::string& bytes) {
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer device(&data);
  device.open(QIODevice::ReadOnly);
  // Without guessing, Qt asks no plugin whether it reads the bytes better than its own reader.
  QImageReader bitmap(&device, "BMP");
  bitmap.setAutoDetectImageFormat(false);
  QImage picture = bitmap.read();
  if (picture.isNull()) picture.loadFromData(data);
  return picture;
}
