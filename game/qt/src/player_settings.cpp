// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/player_settings.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "wavemix/file_replace.h"
#include "wavemix/ini_lexer.h"
#include "wavemix/regular_file.h"
#include "wavemix/shown_text.h"

namespace {

constexpr std::string_view kSection = "display";

// zeru.conf's dialect: ';' and '#' both start a comment.
constexpr wavemix::IniDialect kDialect{";#"};

using wavemix::IniLine;
using wavemix::SameIgnoringAsciiCase;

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
};

const KeyRow& RowOf(DisplayKey key) {
  return *std::find_if(std::begin(kKeys), std::end(kKeys),
                       [key](const KeyRow& row) { return row.key == key; });
}

std::optional<bool> ParseFlag(std::string_view text) {
  for (std::string_view yes : {"true", "yes", "on", "1"})
    if (SameIgnoringAsciiCase(text, yes)) return true;
  for (std::string_view no : {"false", "no", "off", "0"})
    if (SameIgnoringAsciiCase(text, no)) return false;
  return std::nullopt;
}

std::string ValueText(const KeyRow& row, const DisplayOptions& options) {
  if (row.flag == nullptr) return std::to_string(options.scale);
  return options.*row.flag ? "true" : "false";
}

// The file's lines, the byte-order mark not in the first; joined with line feeds, they give the
// file back.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines = wavemix::SplitIniLines(wavemix::WithoutByteOrderMark(text));
  return {lines.begin(), lines.end()};
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// Calls visit(index, row, value) for each line of [display] that sets one of our keys.
template <typename Visit>
void ForEachSetting(const std::vector<std::string>& lines, Visit visit) {
  bool inDisplay = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    IniLine lexed = wavemix::LexIniLine(lines[i], kDialect);
    if (lexed.kind == IniLine::Kind::kSection) {
      inDisplay = SameIgnoringAsciiCase(lexed.name, kSection);
      continue;
    }
    if (!inDisplay || lexed.kind != IniLine::Kind::kSetting) continue;
    for (const KeyRow& row : kKeys)
      if (SameIgnoringAsciiCase(lexed.name, row.name)) visit(i, row, lexed.value);
  }
}

// The whole file, or an empty text when it does not exist; why it cannot be read otherwise (a
// folder, a FIFO or a device is refused at once, never waited on; so is a file of more than 1 MiB).
struct SettingsText {
  std::optional<std::string> text;
  std::string failure;
};

SettingsText ReadFile(const std::filesystem::path& file) {
  wavemix::FileRead read = wavemix::ReadRegularFile(file, wavemix::kMostSettingsFileBytes);
  if (read.missing) return {std::string(), {}};
  return {std::move(read.bytes), std::move(read.reason)};
}

// The file holds either its old or all its new bytes. Returns why it failed, or an empty text.
std::string SaveText(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  return wavemix::ReplaceFile(file, bytes).failure;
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
    std::string told = "zeru: " + wavemix::TerminalText(fileName) + ":" + std::to_string(setting.line) +
                       ": " + std::string(row.name) + "=" + wavemix::TerminalText(setting.value) + " is not ";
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
    IniLine lexed = wavemix::LexIniLine(line, kDialect);
    line.replace(lexed.valueBegin, lexed.value.size(), ValueText(row, options));
  }
  const std::string_view byteOrderMark =
      text.substr(0, text.size() - wavemix::WithoutByteOrderMark(text).size());
  if (missing.empty()) return std::string(byteOrderMark) + JoinLines(lines);

  // After the last line of the last [display] section that is neither blank nor a comment: a
  // comment at a section's end may well be about the next one.
  std::optional<size_t> insertAt;
  bool inDisplay = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    IniLine lexed = wavemix::LexIniLine(lines[i], kDialect);
    if (lexed.kind == IniLine::Kind::kSection) inDisplay = SameIgnoringAsciiCase(lexed.name, kSection);
    if (inDisplay && lexed.kind != IniLine::Kind::kBlank && lexed.kind != IniLine::Kind::kComment)
      insertAt = i + 1;
  }
  if (insertAt) {
    std::string ending = lines[*insertAt - 1].ends_with('\r') ? "\r" : "";
    for (std::string& line : missing) line += ending;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*insertAt), missing.begin(), missing.end());
    return std::string(byteOrderMark) + JoinLines(lines);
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
    SettingsText read = ReadFile(file_);
    if (!read.text) {
      report_ << "zeru: cannot read " << wavemix::TerminalText(file_.native()) << ": " << read.failure
              << "; using the defaults\n";
    } else {
      ParsedSettings parsed = ParsePlayerSettings(*read.text, file_.string());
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
  SettingsText read = ReadFile(file_);
  std::string failure =
      read.text ? SaveText(file_, UpdatePlayerSettings(*read.text, options, changed)) : read.failure;
  if (!failure.empty() && !reportedWriteFailure_) {
    report_ << "zeru: cannot save the settings in " << wavemix::TerminalText(file_.native()) << ": "
            << failure << '\n';
    reportedWriteFailure_ = true;
  }
}
