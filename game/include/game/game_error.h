// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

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

 private:
  const char* original_ = nullptr;
  std::string detail_;
};
