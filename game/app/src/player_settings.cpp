// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/player_settings.h"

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

// Calls visit(index, row, value) for each line that sets an option in the option's section.
template <typename Visit>
void ForEachSetting(const std::vector<std::string>& lines, Visit visit) {
  std::string_view section;
  for (size_t i = 0; i < lines.size(); ++i) {
    LineMeaning meaning = Meaning(lines[i]);
    if (meaning.section) {
      section = *meaning.section;
      continue;
    }
    if (meaning.key.empty()) continue;
    for (const OptionRow& row : OptionRows())
      if (SameIgnoringCase(section, row.section) && SameIgnoringCase(meaning.key, row.key))
        visit(i, row, meaning.value);
  }
}

size_t IndexOf(const OptionRow& row) { return static_cast<size_t>(&row - OptionRows().data()); }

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
  std::vector<Last> last(OptionRows().size());
  ForEachSetting(SplitLines(text), [&](size_t index, const OptionRow& row, std::string_view value) {
    last[IndexOf(row)] = {index + 1, std::string(value)};
  });

  ParsedSettings parsed;
  const PlayerOptions defaults;
  for (const OptionRow& row : OptionRows()) {
    const Last& setting = last[IndexOf(row)];
    if (setting.line == 0 || row.value.parse(setting.value, parsed.options)) continue;
    parsed.problems.push_back({&row, "zeru: " + fileName + ":" + std::to_string(setting.line) + ": " +
                                         std::string(row.key) + "=" + setting.value + " is not " +
                                         std::string(row.value.expected) + "; using " +
                                         row.value.print(defaults)});
  }
  return parsed;
}

// lines with `missing` (key=value lines) added at the end of the last `section` that has any, after
// its last line that is neither blank nor a comment: a comment at a section's end may well be about
// the next one. A text without that section gets one at its end.
std::string AddToSection(std::vector<std::string> lines, std::string_view section,
                         std::vector<std::string> missing) {
  std::optional<size_t> insertAt;
  bool inSection = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    LineMeaning meaning = Meaning(lines[i]);
    if (meaning.section) inSection = SameIgnoringCase(*meaning.section, section);
    std::string_view trimmed = Trim(lines[i]);
    if (inSection && !trimmed.empty() && trimmed.front() != ';' && trimmed.front() != '#') insertAt = i + 1;
  }
  if (insertAt) {
    std::string ending = lines[*insertAt - 1].ends_with('\r') ? "\r" : "";
    for (std::string& line : missing) line += ending;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), missing.begin(), missing.end());
    return JoinLines(lines);
  }
  std::string result = JoinLines(lines);
  if (!result.empty() && result.back() != '\n') result += '\n';
  if (!result.empty()) result += '\n';
  result += "[" + std::string(section) + "]\n";
  for (const std::string& line : missing) result += line + "\n";
  return result;
}

std::string UpdatePlayerSettings(std::string_view text, const PlayerOptions& options,
                                 const std::vector<std::string_view>& keys) {
  std::vector<std::string> lines = SplitLines(text);
  std::vector<std::optional<size_t>> lastOf(OptionRows().size());
  ForEachSetting(lines,
                 [&](size_t index, const OptionRow& row, std::string_view) { lastOf[IndexOf(row)] = index; });

  // The missing keys' lines, by section, in the order the sections first come up.
  std::vector<std::pair<std::string_view, std::vector<std::string>>> missing;
  for (std::string_view key : keys) {
    const OptionRow& row = OptionRowNamed(key);
    std::optional<size_t> at = lastOf[IndexOf(row)];
    if (at) {
      std::string& line = lines[*at];
      ValueSpan span = Meaning(line).span;
      line.replace(span.begin, span.end - span.begin, row.value.print(options));
      continue;
    }
    auto section =
        std::find_if(missing.begin(), missing.end(), [&](const auto& s) { return s.first == row.section; });
    if (section == missing.end()) section = missing.insert(missing.end(), {row.section, {}});
    section->second.push_back(std::string(row.key) + "=" + row.value.print(options));
  }
  for (auto& [section, added] : missing)
    lines = SplitLines(AddToSection(std::move(lines), section, std::move(added)));
  return JoinLines(lines);
}

PlayerSettingsFile::PlayerSettingsFile(std::filesystem::path file, std::ostream& report)
    : file_(std::move(file)), report_(report) {}

PlayerOptions PlayerSettingsFile::startOptions(const OptionOverrides& overrides) {
  if (!file_.empty()) {
    std::optional<std::string> text = ReadFile(file_);
    if (!text) {
      report_ << "zeru: cannot read " << file_.string() << ": " << std::strerror(errno)
              << "; using the defaults\n";
    } else {
      ParsedSettings parsed = ParsePlayerSettings(*text, file_.string());
      current_ = parsed.options;
      for (const SettingsProblem& problem : parsed.problems) {
        if (!overrides.gives(*problem.row)) report_ << problem.line << '\n';
      }
    }
  }
  current_ = overrides.appliedTo(current_);
  return current_;
}

void PlayerSettingsFile::remember(const PlayerOptions& options) {
  std::vector<std::string_view> changed;
  for (const OptionRow& row : OptionRows())
    if (row.value.print(options) != row.value.print(current_)) changed.push_back(row.key);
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
