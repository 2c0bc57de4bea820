// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/player_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace {

constexpr std::string_view kSection = "display";

// The keys, their names in the file and how their values are read and written, one row each.
struct KeyRow {
  DisplayKey key;
  std::string_view name;
  bool DisplayOptions::*flag;  // null for the scale
  bool (*overridden)(const DisplayOverrides&);
};
constexpr KeyRow kKeys[] = {
    {DisplayKey::kScale, "scale", nullptr, [](const DisplayOverrides& o) { return o.scale.has_value(); }},
    {DisplayKey::kFullscreen, "fullscreen", &DisplayOptions::fullscreen,
     [](const DisplayOverrides& o) { return o.fullscreen.has_value(); }},
    {DisplayKey::kCalmTitle, "calm-title", &DisplayOptions::calmTitle,
     [](const DisplayOverrides& o) { return o.calmTitle.has_value(); }},
    {DisplayKey::kHighContrast, "high-contrast", &DisplayOptions::highContrast,
     [](const DisplayOverrides& o) { return o.highContrast.has_value(); }},
};

const KeyRow& RowOf(DisplayKey key) {
  return *std::find_if(std::begin(kKeys), std::end(kKeys),
                       [key](const KeyRow& row) { return row.key == key; });
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<bool> ParseFlag(std::string_view text) {
  for (std::string_view yes : {"true", "yes", "on", "1"})
    if (SameIgnoringCase(text, yes)) return true;
  for (std::string_view no : {"false", "no", "off", "0"})
    if (SameIgnoringCase(text, no)) return false;
  return std::nullopt;
}

std::string ValueText(const KeyRow& row, const DisplayOptions& options) {
  if (row.flag == nullptr) return std::to_string(options.scale);
  return options.*row.flag ? "true" : "false";
}

// The file's lines without their line feeds; a file that ends with a line feed ends with an
// empty entry, so joining them with line feeds gives the file back.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.emplace_back(text.substr(start, end - start));
  lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Where a key=value line's value lies: after the blanks that follow '=', up to a comment (a ; or
// # after a blank) or the end of the line, without the blanks before either.
struct ValueSpan {
  size_t begin;
  size_t end;
};

ValueSpan FindValue(std::string_view line, size_t equals) {
  size_t begin = std::min(line.find_first_not_of(" \t", equals + 1), line.size());
  size_t end = line.size();
  for (size_t i = begin; i < line.size(); ++i) {
    if ((line[i] == ';' || line[i] == '#') && i > begin && (line[i - 1] == ' ' || line[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  while (end > begin && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\r')) --end;
  return {begin, end};
}

// What one line of the file is.
struct LineMeaning {
  std::optional<std::string_view> section;  // the section a header opens
  std::string_view key;                     // empty unless the line is key=value
  std::string_view value;
  ValueSpan span{0, 0};  // where the value lies in the line
};

LineMeaning Meaning(std::string_view line) {
  LineMeaning meaning;
  std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return meaning;
  if (trimmed.front() == '[' && trimmed.back() == ']') {
    meaning.section = Trim(trimmed.substr(1, trimmed.size() - 2));
    return meaning;
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return meaning;
  meaning.key = Trim(line.substr(0, equals));
  meaning.span = FindValue(line, equals);
  meaning.value = line.substr(meaning.span.begin, meaning.span.end - meaning.span.begin);
  return meaning;
}

// Calls visit(index, row, value) for each line of [display] that sets one of our keys.
template <typename Visit>
void ForEachSetting(const std::vector<std::string>& lines, Visit visit) {
  bool inDisplay = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    LineMeaning meaning = Meaning(lines[i]);
    if (meaning.section) {
      inDisplay = SameIgnoringCase(*meaning.section, kSection);
      continue;
    }
    if (!inDisplay || meaning.key.empty()) continue;
    for (const KeyRow& row : kKeys)
      if (SameIgnoringCase(meaning.key, row.name)) visit(i, row, meaning.value);
  }
}

// The whole file; empty when it does not exist. Nothing, with errno set, when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) return std::string();
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.is_open() || in.bad()) return std::nullopt;
  return text;
}

// Writes bytes to a temporary file beside `file`, flushes it to the disk and renames it over
// `file`, so that the file holds either its old or all its new bytes. Returns why it failed, or
// an empty text.
std::string ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  std::string temporary = file.string() + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return std::strerror(errno);
  struct stat old {};
  ::fchmod(fd, ::stat(file.c_str(), &old) == 0 ? old.st_mode & 07777 : 0644);
  std::string failure;
  for (size_t written = 0; failure.empty() && written < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno != EINTR) failure = std::strerror(errno);
    if (n > 0) written += static_cast<size_t>(n);
  }
  if (failure.empty() && ::fsync(fd) != 0) failure = std::strerror(errno);
  if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
  if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) failure = std::strerror(errno);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  // The rename itself reaches the disk with the folder.
  int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace

ParsedSettings ParsePlayerSettings(std::string_view text, const std::string& fileName) {
  struct Last {
    size_t line = 0;  // 0: the key is not set
    std::string value;
  };
  Last last[std::size(kKeys)];
  ForEachSetting(SplitLines(text), [&](size_t index, const KeyRow& row, std::string_view value) {
    last[&row - kKeys] = {index + 1, std::string(value)};
  });

  ParsedSettings parsed;
  const DisplayOptions defaults;
  for (const KeyRow& row : kKeys) {
    const Last& setting = last[&row - kKeys];
    if (setting.line == 0) continue;
    std::string told = "zeru: " + fileName + ":" + std::to_string(setting.line) + ": " +
                       std::string(row.name) + "=" + setting.value + " is not ";
    if (row.flag == nullptr) {
      if (std::optional<int> scale = ParseScale(setting.value)) {
        parsed.options.scale = *scale;
      } else {
        parsed.problems.push_back(
            {row.key, told + "a whole number from 1 to 6; using " + ValueText(row, defaults)});
      }
    } else if (std::optional<bool> flag = ParseFlag(setting.value)) {
      parsed.options.*row.flag = *flag;
    } else {
      parsed.problems.push_back({row.key, told + "true or false; using " + ValueText(row, defaults)});
    }
  }
  return parsed;
}

std::string UpdatePlayerSettings(std::string_view text, const DisplayOptions& options,
                                 const std::vector<DisplayKey>& keys) {
  std::vector<std::string> lines = SplitLines(text);
  std::optional<size_t> lastOf[std::size(kKeys)];
  ForEachSetting(lines,
                 [&](size_t index, const KeyRow& row, std::string_view) { lastOf[&row - kKeys] = index; });

  std::vector<std::string> missing;
  for (DisplayKey key : keys) {
    const KeyRow& row = RowOf(key);
    std::optional<size_t> at = lastOf[&row - kKeys];
    if (!at) {
      missing.push_back(std::string(row.name) + "=" + ValueText(row, options));
      continue;
    }
    std::string& line = lines[*at];
    ValueSpan span = Meaning(line).span;
    line.replace(span.begin, span.end - span.begin, ValueText(row, options));
  }
  if (missing.empty()) return JoinLines(lines);

  // After the last line of the last [display] section that is neither blank nor a comment: a
  // comment at a section's end may well be about the next one.
  std::optional<size_t> insertAt;
  bool inDisplay = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    LineMeaning meaning = Meaning(lines[i]);
    if (meaning.section) inDisplay = SameIgnoringCase(*meaning.section, kSection);
    std::string_view trimmed = Trim(lines[i]);
    if (inDisplay && !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') insertAt = i + 1;
  }
  if (insertAt) {
    std::string ending = lines[*insertAt - 1].ends_with('\r') ? "\r" : "";
    for (std::string& line : missing) line += ending;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), missing.begin(), missing.end());
    return JoinLines(lines);
  }
  std::string result(text);
  if (!result.empty() && result.back() != '\n') result += '\n';
  if (!result.empty()) result += '\n';
  result += "[" + std::string(kSection) + "]\n";
  for (const std::string& line : missing) result += line + "\n";
  return result;
}

PlayerSettingsFile::PlayerSettingsFile(std::filesystem::path file, std::ostream& report)
    : file_(std::move(file)), report_(report) {}

DisplayOptions PlayerSettingsFile::startOptions(const DisplayOverrides& overrides) {
  if (!file_.empty()) {
    std::optional<std::string> text = ReadFile(file_);
    if (!text) {
      report_ << "zeru: cannot read " << file_.string() << ": " << std::strerror(errno)
              << "; using the defaults\n";
    } else {
      ParsedSettings parsed = ParsePlayerSettings(*text, file_.string());
      current_ = parsed.options;
      for (const SettingsProblem& problem : parsed.problems) {
        if (!RowOf(problem.key).overridden(overrides)) report_ << problem.line << '\n';
      }
    }
  }
  current_ = overrides.appliedTo(current_);
  return current_;
}

void PlayerSettingsFile::remember(const DisplayOptions& options) {
  std::vector<DisplayKey> changed;
  for (const KeyRow& row : kKeys)
    if (ValueText(row, options) != ValueText(row, current_)) changed.push_back(row.key);
  current_ = options;
  if (changed.empty() || file_.empty()) return;

  // A file that cannot be read is left as it is rather than replaced by our keys alone.
  std::optional<std::string> text = ReadFile(file_);
  std::string failure = text ? ReplaceFile(file_, UpdatePlayerSettings(*text, options, changed))
                             : std::string(std::strerror(errno));
  if (!failure.empty() && !reportedWriteFailure_) {
    report_ << "zeru: cannot save the settings in " << file_.string() << ": " << failure << '\n';
    reportedWriteFailure_ = true;
  }
}
