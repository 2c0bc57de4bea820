// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QIcon>
#include <filesystem>

// The game's icon, in every size found up to 128 pixels: beside a game started from its build folder
// (<exeDir>/icons/hicolor/<size>x<size>/apps/zeru.png), under an installed game's prefix
// (<exeDir>/../share/icons/hicolor/...), else from the desktop's icon theme. Null when none is found.
QIcon LoadGameIcon(const std::filesystem::path& exeDir);
