// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <charconv>
#include <optional>
#include <string_view>

#include "game/qt/display_options.h"

constexpr int kLargestScale = 6;

// A scale as the player writes it, on the command line or in the settings file: a whole number
// from 1 to 6 in decimal digits alone ("02" is 2); nothing otherwise.
inline std::optional<int> ParseScale(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1 || value > kLargestScale)
    return std::nullopt;
  return value;
}

// What the command line asks for this run only: each option given wins over the remembered one.
struct DisplayOverrides {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> calmTitle;
  std::optional<bool> highContrast{};

  DisplayOptions appliedTo(DisplayOptions options) const {
    if (scale) options.scale = *scale;
    if (fullscreen) options.fullscreen = *fullscreen;
    if (calmTitle) options.calmTitle = *calmTitle;
    if (highContrast) options.highContrast = *highContrast;
    return options;
  }
};
