// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <string>

// The picture in a file's bytes, as read; null when they hold none. The game's pictures are
// bitmaps, so they are read as such first: guessing the format would load every image format Qt
// has. A picture in another format Qt reads still loads.
QImage PictureFromBytes(const std::string& bytes);
