// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "game/game_error.h"

// The game's text files: code page 932 bytes, one value per line.

// What TextFileReader raises for a file that does not exist: the game's "ﾌｧｲﾙが見つかりません",
// about the file.
class FileNotFound : public GameError {
 public:
  explicit FileNotFound(const std::filesystem::path& file);
};

// Reads a whole file at once. A line ends at CR (a LF right after it is skipped) or at a LF of
// its own; the byte 26 ends the file. Bytes are taken as they are, valid code page 932 or not.
class TextFileReader {
 public:
  // Throws FileNotFound when the file does not exist, and GameError naming the file when it
  // cannot be read, is not a regular file (a FIFO is refused, never waited on) or is larger than
  // 16 MiB.
  explicit TextFileReader(const std::filesystem::path& file);

  // The rest of the current line; empty at the end of the file.
  std::string readLine();

  // Skips blanks (bytes up to 32) and line breaks, takes the run of at most 32 non-blank bytes
  // that follows as a decimal integer with an optional sign, and drops the rest of its line.
  // 0 at the end of the file. Throws GameError "入力値が数値ではありません", about the file and
  // the run's line, when the run is not a number or does not fit in 32 bits.
  int32_t readNumber();

 private:
  bool atEnd() const { return pos_ >= end_; }
  void skipLineBreak();
  // The line, from 1, that holds the byte at `at`.
  int lineAt(size_t at) const;

  std::filesystem::path file_;
  std::string bytes_;
  size_t pos_ = 0;
  size_t end_ = 0;  // the first byte 26, or the size
};

// Collects lines, each ended with CR LF, and writes them in one go.
class TextFileWriter {
 public:
  TextFileWriter() = default;
  // Starts from bytes as they are, e.g. a whole file to copy.
  explicit TextFileWriter(std::string bytes) : bytes_(std::move(bytes)) {}

  void line(std::string_view text);
  void line(int32_t value);
  const std::string& bytes() const { return bytes_; }

  // Replaces the file so that it holds either its old bytes or all the new ones, never a part,
  // even with several copies of the game saving at once: writes a temporary file of a unique
  // name "<name>.tmp.<8 hex digits>" in the same folder, locked while it is written, flushes it
  // to the disk and renames it over the file. A new file gets the permissions the player's umask
  // leaves; a replaced one keeps its own. Leftovers of interrupted saves (our name form, a
  // regular file of ours, unlocked) are removed first; nothing else is touched. When the folder
  // cannot be written but the file can, the file is written in place and flushed. A link is kept
  // and its target written, made if it does not exist yet. Throws GameError naming the file (a
  // link and its target, never the temporary one) when any step fails, or when the file is not a
  // regular file; the old file is then untouched.
  void save(const std::filesystem::path& file) const;

 private:
  std::string bytes_;
};
