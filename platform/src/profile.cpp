// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/profile.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

#include "wavemix/ini_lexer.h"
#include "wavemix/regular_file.h"
#include "wavemix/shown_text.h"

namespace wavemix {

namespace {

int32_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  // Unsigned arithmetic, so that an overlong number wraps instead of overflowing.
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<uint32_t>(text[i] - '0');
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

// The mixer's dialect: only ';' starts a comment.
constexpr IniDialect kDialect{";"};

std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  bool inSection = false;
  for (std::string_view line : SplitIniLines(WithoutByteOrderMark(text))) {
    IniLine lexed = LexIniLine(line, kDialect);
    if (lexed.kind == IniLine::Kind::kSection) {
      // Only the first section of a name counts.
      if (inSection) return std::nullopt;
      inSection = SameIgnoringAsciiCase(lexed.name, section);
    } else if (inSection && lexed.kind == IniLine::Kind::kSetting && SameIgnoringAsciiCase(lexed.name, key)) {
      return std::string(lexed.value);
    }
  }
  return std::nullopt;
}

// Said once per path on standard error, since the mixer reads several settings from one file.
void ReportNotRegular(const std::string& path) {
  static std::mutex mutex;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> lock(mutex);
  if (reported.insert(path).second)
    std::fprintf(stderr, "wavemix: settings file ignored, not a regular file: %s\n",
                 TerminalText(path).c_str());
}

// The file's first MiB, or nothing when it is missing or unreadable. A FIFO or a device is refused
// at once rather than waited on.
std::optional<std::string> ReadSettingsFile(const std::string& path) {
  FileRead read = ReadRegularFile(path, kMostSettingsFileBytes, OverCap::kReadHead);
  if (read.notRegular) ReportNotRegular(path);
  return read.bytes;
}

}  // namespace

int32_t ReadProfileInt(const std::string& path, const std::string& section, const std::string& key,
                       int32_t defaultValue) {
  std::optional<std::string> text = ReadSettingsFile(path);
  if (!text) return defaultValue;
  std::optional<std::string> value = FindValue(*text, section, key);
  return value ? LeadingInteger(*value) : defaultValue;
}

}  // namespace wavemix
