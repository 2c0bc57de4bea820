// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <string_view>

#include "game/catalogue.h"

// A window text in the game's language.
inline QString Tr(const Catalogue& texts, std::string_view original) {
  const std::string_view text = texts.utf8(original);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The same for a text of the given context, where one original has two roles.
inline QString TrIn(const Catalogue& texts, std::string_view context, std::string_view original) {
  const std::string_view text = texts.utf8In(context, original);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
