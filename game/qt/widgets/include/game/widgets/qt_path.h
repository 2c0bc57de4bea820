// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <filesystem>
#include <string>

// A path as Qt's text, for names that are UTF-8. Qt decodes file names, so a name in another
// encoding does not survive the trip: files the game reads are read by their bytes instead
// (ReadRegularFile) and handed to Qt as data.
inline QString QtPath(const std::filesystem::path& file) {
  std::u8string utf8 = file.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}
