// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/point_text.h"

#include <cstddef>

#include "game/catalogue.h"

namespace {

std::string last_four(int64_t value) {
  std::string text = std::to_string(value);
  return text.size() > 4 ? text.substr(text.size() - 4) : text;
}

std::string grouped(int64_t magnitude, const Catalogue& language) {
  const std::string low = last_four(magnitude);
  const std::string middle = last_four(magnitude / 10000);
  const std::string high = last_four(magnitude / 100000000);
  if (high != "0") return high + language.text("億") + middle + language.text("万") + low;
  if (middle != "0") return middle + language.text("万") + low;
  return low;
}

// A translation's readers count in thousands: 19565 reads 19,565 with the catalogue's separator.
std::string thousands(int64_t magnitude, const Catalogue& language) {
  const std::string digits = std::to_string(magnitude);
  const std::string separator = language.textIn("digit group separator", ",");
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return text;
}

std::string magnitude_text(int64_t magnitude, const Catalogue& language) {
  return language.isJapanese() ? grouped(magnitude, language) : thousands(magnitude, language);
}

}  // namespace

std::string point_text(int32_t value, const Catalogue& language) {
  // Grouping the magnitude keeps the sign that cutting "-5000" to its last four characters would lose.
  if (value >= 0) return magnitude_text(value, language);
  std::string text = magnitude_text(-int64_t{value}, language);
  text.insert(text.begin(), '-');
  return text;
}
