// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/text_file.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "game/cp932.h"
#include "game/game_error.h"
#include "game/path_text.h"
#include "wavemix/file_replace.h"
#include "wavemix/regular_file.h"

namespace {

// Byte 26 (Ctrl-Z) ends the text: end_ stops there, and nothing after it is read.
constexpr char kEndOfFile = 26;
// A token is cut after 32 bytes; 32 digits exceed 32 bits anyway, so ParseDecimal refuses it.
constexpr size_t kMaxNumberLength = 32;

// Every control byte and the space count as blank, so tabs, CR and LF all separate numbers; the
// unsigned cast keeps bytes from 0x80 up, such as code page 932 text, non-blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A text file is a record or a list of 256 names: 16 MiB is far beyond any of them, and a larger
// file is refused rather than read into memory.
constexpr uint64_t kMaxTextFileBytes = uint64_t{16} << 20;

[[noreturn]] void Fail(const char* what, const std::filesystem::path& file, std::string_view reason) {
  throw GameError(what, ": " + PathText(file) + " (" + std::string(reason) + ")");
}

// Decimal only, optional sign, at least one digit, within 32 bits.
std::optional<int32_t> ParseDecimal(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  // Checked after each digit, so magnitude never overflows 64 bits: "-2147483648" reaches
  // 2147483648 and is allowed only with the minus sign; "2147483648" is refused.
  const int64_t limit =
      negative ? -int64_t{std::numeric_limits<int32_t>::min()} : std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace

FileNotFound::FileNotFound(const std::filesystem::path& file)
    : GameError(GameText("ﾌｧｲﾙが見つかりません"), "") {
  about(file);
}

TextFileReader::TextFileReader(const std::filesystem::path& file) : file_(file) {
  wavemix::FileRead read = wavemix::ReadRegularFile(file, kMaxTextFileBytes);
  if (read.missing) throw FileNotFound(file);
  if (!read.bytes) Fail(GameText("ファイルを読み込めません"), file, read.reason);
  bytes_ = std::move(*read.bytes);
  // find gives npos when no byte 26 is present; min turns that into the full size.
  end_ = std::min(bytes_.find(kEndOfFile), bytes_.size());
}

// CR LF, a lone CR or a lone LF each count as one break; at the end nothing moves.
void TextFileReader::skipLineBreak() {
  if (atEnd()) return;
  if (bytes_[pos_] == '\r') {
    ++pos_;
    if (!atEnd() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
}

int TextFileReader::lineAt(size_t at) const {
  int line = 1;
  for (size_t i = 0; i < at; ++i) {
    // CR LF is one line break, as readLine takes it.
    if (bytes_[i] == '\n' || (bytes_[i] == '\r' && (i + 1 == bytes_.size() || bytes_[i + 1] != '\n'))) ++line;
  }
  return line;
}

// Returns the text before the break, without it; at the end of the text it returns an empty
// string.
std::string TextFileReader::readLine() {
  size_t start = pos_;
  while (!atEnd() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  std::string line = bytes_.substr(start, pos_ - start);
  skipLineBreak();
  return line;
}

int32_t TextFileReader::readNumber() {
  while (!atEnd() && IsBlank(bytes_[pos_])) ++pos_;
  // Blanks include line breaks, so empty lines are skipped; a missing number at the end reads as 0
  // rather than failing.
  if (atEnd()) return 0;
  size_t start = pos_;
  while (!atEnd() && !IsBlank(bytes_[pos_]) && pos_ - start < kMaxNumberLength) ++pos_;
  std::optional<int32_t> value = ParseDecimal(std::string_view(bytes_).substr(start, pos_ - start));
  if (!value) throw GameError(GameText("入力値が数値ではありません"), "").about(file_, lineAt(start));
  // Drops whatever follows the number on its line, so each number takes a line of its own.
  readLine();
  return *value;
}

void TextFileWriter::line(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void TextFileWriter::line(int32_t value) { line(std::to_string(value)); }

void TextFileWriter::save(const std::filesystem::path& file) const {
  wavemix::FileReplaced replaced = wavemix::ReplaceFile(file, bytes_);
  if (replaced.ok()) return;
  // Without a link only the file is named; otherwise the message names both the link and the file
  // it points to.
  if (replaced.link.empty()) Fail(GameText("ファイルに書き込めません"), replaced.file, replaced.failure);
  throw GameError(
      GameText("ファイルに書き込めません"),
      ": " + PathText(replaced.link) + " -> " + PathText(replaced.file) + " (" + replaced.failure + ")");
}
