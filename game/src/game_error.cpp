// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game_error.h"

#include <utility>

#include "game/cp932.h"
#include "game/path_text.h"

// what() holds the CP932 form of the original text followed by the detail, and Sjis throws if the
// original has no such form.
GameError::GameError(const char* original, std::string detail)
    : std::runtime_error(Sjis(original) + detail), original_(original), detail_(std::move(detail)) {}

std::string GameError::shownIn(const Catalogue& language) const {
  // Without an original text, the message shown is what().
  if (original_ == nullptr) return what();
  return language.text(original_) + detail_;
}

GameError& GameError::about(std::filesystem::path file, int line) {
  file_ = std::move(file);
  line_ = line;
  return *this;
}

std::string GameError::aboutIn(const Catalogue& language) const {
  if (file_.empty()) return {};
  // A line of 0 refers to the whole file, so only the path is given.
  if (line_ == 0) return PathText(file_);
  return language.format("%s の%s行目", {PathText(file_), std::to_string(line_)});
}
