// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "export.h"

namespace wavemix {

// The lines of an INI-style settings file, as both settings files share them:
//
//   [section]        ; a section header: '[' first, the name up to ']'
//   key = value      ; a setting: the first '=' parts key and value
//
// Names and values are taken without the blanks (space, tab, CR, VT, FF) around them. What the
// files' readers make of sections and keys given twice, and of case, is theirs to say.

// A settings file is a few short lines: neither file is read past its first MiB.
constexpr uint64_t kMostSettingsFileBytes = uint64_t{1} << 20;

// What differs between the files' dialects.
struct IniDialect {
  // Each starts a comment: a line whose first non-blank byte is one is a comment line, and one
  // that follows a blank inside a value ends the value.
  std::string_view commentMarks;
};

struct IniLine {
  enum class Kind { kBlank, kComment, kSection, kSetting, kOther };
  Kind kind = Kind::kBlank;
  std::string_view name;   // the section's or the key's
  std::string_view value;  // a setting's value, without a comment after it
  size_t valueBegin = 0;   // where the value lies in the line
};

WAVEMIX_API IniLine LexIniLine(std::string_view line, const IniDialect& dialect);

// Whether two names are the same, ASCII letters compared without regard to case.
WAVEMIX_API bool SameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The UTF-8 byte-order mark an editor may put first; it belongs to no line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// text without a byte-order mark at its start.
WAVEMIX_API std::string_view WithoutByteOrderMark(std::string_view text);

// The lines of text without their line feeds (a CR before one stays, and lexing takes it for a
// blank); text that ends with a line feed ends with an empty line, so joining the lines with line
// feeds gives text back.
WAVEMIX_API std::vector<std::string_view> SplitIniLines(std::string_view text);

}  // namespace wavemix
