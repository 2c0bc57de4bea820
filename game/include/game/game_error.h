// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/catalogue.h"

class GameError : public std::runtime_error {
 public:
  // A message already in the game's text (code page 932).
  using std::runtime_error::runtime_error;
  // original: the message's fixed text as the source writes it (UTF-8, a catalogue key);
  // detail: what follows it, already code page 932 (a path, a reason). what() is the original game's.
  GameError(const char* original, std::string detail);

  // The message in `language`.
  std::string shownIn(const Catalogue& language) const;

  // The file (and from 1, the line) that a message of the game's own fixed text is about, told
  // under the text so that the text stays the game's. Returns *this.
  GameError& about(std::filesystem::path file, int line = 0);
  // "<file>" or "<file> の<line>行目" in `language`; empty when the message is about no file.
  std::string aboutIn(const Catalogue& language) const;

 private:
  const char* original_ = nullptr;
  std::string detail_;
  std::filesystem::path file_;
  int line_ = 0;
};
