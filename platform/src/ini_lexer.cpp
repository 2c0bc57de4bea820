// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/ini_lexer.h"

#include <algorithm>

namespace wavemix {

namespace {

// '\n' is left out because lines arrive already split on it; '\r' is in so that the closing CR of
// a CRLF line is trimmed away like any other blank.
constexpr std::string_view kBlanks = " \t\r\v\f";

bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }

// Returns an empty view for empty or all-blank text; otherwise the span from the first to the last
// non-blank, so "  a b \r" gives "a b".
std::string_view Trim(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

// Only ASCII letters are folded, so bytes above 0x7F must match exactly.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Decided in this order: an empty or all-blank line returns the default IniLine, then a leading
// comment mark, a leading '[', a '=' anywhere, and otherwise kOther.
IniLine LexIniLine(std::string_view line, const IniDialect& dialect) {
  IniLine lexed;
  std::string_view trimmed = Trim(line);
  if (trimmed.empty()) return lexed;
  if (dialect.commentMarks.find(trimmed.front()) != std::string_view::npos) {
    lexed.kind = IniLine::Kind::kComment;
    return lexed;
  }
  if (trimmed.front() == '[') {
    lexed.kind = IniLine::Kind::kSection;
    // With no ']' the find gives npos, and npos - 1 as a count takes the rest, so "[abc" names
    // "abc" while "[]" names nothing.
    lexed.name = Trim(trimmed.substr(1, trimmed.find(']') - 1));
    return lexed;
  }
  // Searched in the untrimmed line, so valueBegin is an offset into the caller's line.
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    lexed.kind = IniLine::Kind::kOther;
    return lexed;
  }
  lexed.kind = IniLine::Kind::kSetting;
  lexed.name = Trim(line.substr(0, equals));
  // An empty value lies right after the '=' and its blanks, before a line's closing CR.
  const size_t contentEnd = std::max(line.find_last_not_of(kBlanks) + 1, equals + 1);
  size_t begin = equals + 1;
  while (begin < contentEnd && IsBlank(line[begin])) ++begin;
  size_t end = contentEnd;
  // A comment mark ends the value only after a blank, so "a=b;c" keeps "b;c" and "a=b ;c" gives
  // "b"; starting at begin + 1 keeps a mark that opens the value, as in "a= ;x" giving ";x".
  for (size_t i = begin + 1; i < contentEnd; ++i) {
    if (dialect.commentMarks.find(line[i]) != std::string_view::npos && IsBlank(line[i - 1])) {
      end = i;
      break;
    }
  }
  while (end > begin && IsBlank(line[end - 1])) --end;
  lexed.valueBegin = begin;
  lexed.value = line.substr(begin, end - begin);
  return lexed;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

// Splits on '\n' only, so lines may keep a trailing '\r'; text ending in '\n' yields a final empty
// line, and empty text yields one empty line.
std::vector<std::string_view> SplitIniLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace wavemix
