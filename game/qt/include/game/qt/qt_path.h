// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <filesystem>
#include <string>

inline QString QtPath(const std::filesystem::path& file) {
  // Through UTF-8, so non-ASCII names survive; char8_t bytes are only reinterpreted as char.
  std::u8string utf8 = file.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}
