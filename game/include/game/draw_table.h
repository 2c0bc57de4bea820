// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string_view>

#include "game/game_state.h"
#include "game/saturating.h"

// Where a value picks what happens (a draw of the adventure, the training or the level-up, the
// gold at the shop), the rule is a table of rows: each row names the values that lead to it, and
// the first row that holds the value is the one that happens.

// The values that lead to a row: a few small values (0 to 31) named one by one, or one range.
class ValueSet {
 public:
  // The values listed, each from 0 to 31 (see Draws below).
  constexpr explicit ValueSet(std::initializer_list<int32_t> values) : low_(0), high_(kLastSmall), bits_(0) {
    for (int32_t value : values) {
      if (value < 0 || value > kLastSmall) throw std::out_of_range("a listed value is 0 to 31");
      bits_ |= uint32_t{1} << value;
    }
  }
  // Both bounds included.
  static constexpr ValueSet Range(int32_t low, int32_t high) { return ValueSet(low, high); }
  static constexpr ValueSet AtLeast(int32_t low) { return Range(low, std::numeric_limits<int32_t>::max()); }
  static constexpr ValueSet Any() { return AtLeast(std::numeric_limits<int32_t>::min()); }

  constexpr bool holds(int32_t value) const {
    if (value < low_ || value > high_) return false;
    return bits_ == kEvery || ((bits_ >> value) & 1u) != 0;
  }

 private:
  static constexpr int32_t kLastSmall = 31;
  static constexpr uint32_t kEvery = ~uint32_t{0};
  constexpr ValueSet(int32_t low, int32_t high) : low_(low), high_(high), bits_(kEvery) {}

  int32_t low_, high_;
  uint32_t bits_;  // the listed values; kEvery for a range
};

// Draws(5, 16): the values of a draw listed, each from 0 to 31; a table with another one does not
// compile.
template <class... Value>
constexpr ValueSet Draws(Value... values) {
  return ValueSet({static_cast<int32_t>(values)...});
}

// The first row whose `values` hold `value`, and that `alsoWhen` accepts; null when none does.
template <class Row, class Condition>
constexpr const Row* FirstHolding(std::span<const Row> rows, int32_t value, Condition alsoWhen) {
  for (const Row& row : rows) {
    if (row.values.holds(value) && alsoWhen(row)) return &row;
  }
  return nullptr;
}

template <class Row>
constexpr const Row* FirstHolding(std::span<const Row> rows, int32_t value) {
  return FirstHolding(rows, value, [](const Row&) { return true; });
}

// True when each value of a draw `random n`, 0 to n - 1, picks a row: checked where a table is made.
template <class Row>
constexpr bool CoversDraw(std::span<const Row> rows, int32_t n) {
  for (int32_t value = 0; value < n; ++value) {
    if (FirstHolding(rows, value) == nullptr) return false;
  }
  return true;
}

// A row of the simpler tables: the message it types (UTF-8 in the table, code page 932 when typed)
// and the change it makes to the hero.
struct TableRow {
  ValueSet values;
  std::string_view message;
  void (*change)(tmy& my);
};

// Changes for the rows. Add<&tmy::hp> adds 1 to hp, Add<&tmy::hp, 5> adds 5, both stopping at the
// 32-bit limits; And<A, B> makes A, then B.
template <int32_t tmy::*value, int32_t amount = 1>
constexpr void Add(tmy& my) {
  add_saturating(my.*value, amount);
}

template <void (*... changes)(tmy&)>
constexpr void And(tmy& my) {
  (changes(my), ...);
}

constexpr void Nothing(tmy&) {}
