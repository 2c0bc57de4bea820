// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QImage>
#include <QString>

namespace zeru::content {

// The sizes of the desktop icon, in pixels, square.
inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The desktop icon at one size: the game's own hero in pixel art on a night-blue tile. Sizes up
// to 64 show the head from a 16 x 16 art (24 x 24 for 24 and 48), 128 and 256 the whole hero with
// the raised sword from a 32 x 32 art; each art is enlarged by a whole factor without smoothing,
// so every size stays crisp.
QImage RenderIcon(int size);

// Writes <folder>/<n>x<n>/apps/zeru.png for every size, the hicolor theme's layout.
bool WriteIcons(const QString& folder, QString* error);

}  // namespace zeru::content
