// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/player_settings.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "wavemix/file_replace.h"
#include "wavemix/ini_lexer.h"
#include "wavemix/regular_file.h"
#include "wavemix/shown_text.h"

namespace {

// zeru.conf's dialect: ';' and '#' both start a comment.
constexpr wavemix::IniDialect kDialect{";#"};

using wavemix::IniLine;
using wavemix::SameIgnoringAsciiCase;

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

// Calls visit(index, row, value) for each line that sets an option in the option's section.
template <typename Visit>
void ForEachSetting(const std::vector<std::string>& lines, Visit visit) {
  std::string_view section;
  for (size_t i = 0; i < lines.size(); ++i) {
    IniLine lexed = wavemix::LexIniLine(lines[i], kDialect);
    if (lexed.kind == IniLine::Kind::kSection) {
      section = lexed.name;
      continue;
    }
    if (lexed.kind != IniLine::Kind::kSetting) continue;
    for (const OptionRow& row : OptionRows())
      if (SameIgnoringAsciiCase(section, row.section) && SameIgnoringAsciiCase(lexed.name, row.key))
        visit(i, row, lexed.value);
  }
}

size_t IndexOf(const OptionRow& row) { return static_cast<size_t>(&row - OptionRows().data()); }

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

// The file holds either its old or all its new bytes. Returns why it failed (naming a link's
// target), or an empty text.
std::string SaveText(const std::filesystem::path& file, std::string_view bytes) {
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return error.message();
  wavemix::FileReplaced replaced = wavemix::ReplaceFile(file, bytes);
  if (replaced.ok() || replaced.link.empty()) return replaced.failure;
  return "a link to " + wavemix::TerminalText(replaced.file.native()) + ": " + replaced.failure;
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
    parsed.problems.push_back({&row, "zeru: " + wavemix::TerminalText(fileName) + ":" +
                                         std::to_string(setting.line) + ": " + std::string(row.key) + "=" +
                                         wavemix::TerminalText(setting.value) + " is not " +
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
    IniLine lexed = wavemix::LexIniLine(lines[i], kDialect);
    if (lexed.kind == IniLine::Kind::kSection) inSection = SameIgnoringAsciiCase(lexed.name, section);
    if (inSection && lexed.kind != IniLine::Kind::kBlank && lexed.kind != IniLine::Kind::kComment)
      insertAt = i + 1;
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
  result.append("[").append(section).append("]\n");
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
      IniLine lexed = wavemix::LexIniLine(line, kDialect);
      line.replace(lexed.valueBegin, lexed.value.size(), row.value.print(options));
      continue;
    }
    auto section =
        std::find_if(missing.begin(), missing.end(), [&](const auto& s) { return s.first == row.section; });
    if (section == missing.end()) section = missing.insert(missing.end(), {row.section, {}});
    section->second.push_back(std::string(row.key) + "=" + row.value.print(options));
  }
  for (auto& [section, added] : missing)
    lines = SplitLines(AddToSection(std::move(lines), section, std::move(added)));
  const std::string_view byteOrderMark =
      text.substr(0, text.size() - wavemix::WithoutByteOrderMark(text).size());
  return std::string(byteOrderMark) + JoinLines(lines);
}

PlayerSettingsFile::PlayerSettingsFile(std::filesystem::path file, ReportLine report)
    : file_(std::move(file)), report_(std::move(report)) {}

PlayerOptions PlayerSettingsFile::startOptions(const OptionOverrides& overrides) {
  if (!file_.empty()) {
    SettingsText read = ReadFile(file_);
    if (!read.text) {
      report_("zeru: cannot read " + wavemix::TerminalText(file_.native()) + ": " + read.failure +
              "; using the defaults");
    } else {
      ParsedSettings parsed = ParsePlayerSettings(*read.text, file_.string());
      current_ = parsed.options;
      for (const SettingsProblem& problem : parsed.problems) {
        if (!overrides.gives(*problem.row)) report_(problem.line);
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
  SettingsText read = ReadFile(file_);
  std::string failure =
      read.text ? SaveText(file_, UpdatePlayerSettings(*read.text, options, changed)) : read.failure;
  if (!failure.empty() && !reportedWriteFailure_) {
    report_("zeru: cannot save the settings in " + wavemix::TerminalText(file_.native()) + ": " + failure);
    reportedWriteFailure_ = true;
  }
}
