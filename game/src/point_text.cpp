// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/point_text.h"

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

}  // namespace

std::string point_text(int32_t value, const Catalogue& language) {
  // Grouping the magnitude keeps the sign that cutting "-5000" to its last four characters would lose.
  if (value >= 0) return grouped(value, language);
  std::string text = grouped(-int64_t{value}, language);
  text.insert(text.begin(), '-');
  return text;
}
