// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game_error.h"

#include "game/cp932.h"

GameError::GameError(const char* original, std::string detail)
    : std::runtime_error(Sjis(original) + detail), original_(original), detail_(std::move(detail)) {}

std::string GameError::shownIn(const Catalogue& language) const {
  if (original_ == nullptr) return what();
  return language.text(original_) + detail_;
}
