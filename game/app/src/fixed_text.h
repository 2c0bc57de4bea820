// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Text put together while compiling, so that a table of texts stays a constant and still spells
// a number from its constant (kLargestScale) instead of repeating it by hand.
template <size_t Size>
struct FixedText {
  std::array<char, Size> chars{};

  constexpr FixedText() = default;
  // A literal, less its terminating zero.
  constexpr FixedText(const char (&literal)[Size + 1]) { std::copy_n(literal, Size, chars.begin()); }

  constexpr operator std::string_view() const { return {chars.data(), Size}; }
};
template <size_t Size>
FixedText(const char (&)[Size]) -> FixedText<Size - 1>;

template <size_t A, size_t B>
constexpr FixedText<A + B> operator+(const FixedText<A>& a, const FixedText<B>& b) {
  FixedText<A + B> joined;
  std::copy(b.chars.begin(), b.chars.end(), std::copy(a.chars.begin(), a.chars.end(), joined.chars.begin()));
  return joined;
}

constexpr size_t DecimalLength(int value) { return value < 10 ? 1 : 1 + DecimalLength(value / 10); }

// Value, from 0 up, in decimal digits.
template <int Value>
constexpr FixedText<DecimalLength(Value)> Decimal() {
  static_assert(Value >= 0);
  FixedText<DecimalLength(Value)> text;
  int rest = Value;
  for (size_t i = text.chars.size(); i-- > 0; rest /= 10) text.chars[i] = static_cast<char>('0' + rest % 10);
  return text;
}
