// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/draw_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <span>

namespace {

// Each case names its set in words, so a failure shows which set and which value disagreed.
TEST(ValueSet, HoldsItsValuesAndNothingElse) {
  struct Case {
    const char* set;
    ValueSet values;
    int32_t value;
    bool held;
  };
  // Draws lists single values; Range holds both of its ends, AtLeast has no upper bound, and Any
  // holds every int32_t including both limits.
  const Case cases[] = {
      {"5, 16", Draws(5, 16), 5, true},
      {"5, 16", Draws(5, 16), 16, true},
      {"5, 16", Draws(5, 16), 6, false},
      {"0 and 31", Draws(0, 31), 31, true},
      {"0 and 31", Draws(0, 31), 0, true},
      // Listed values are 0 to 31: anything outside is not held, and never shifts past the bits.
      {"0 and 31", Draws(0, 31), -1, false},
      {"0 and 31", Draws(0, 31), 32, false},
      {"0 and 31", Draws(0, 31), INT_MAX, false},
      {"0 and 31", Draws(0, 31), INT_MIN, false},
      {"10 to 15", ValueSet::Range(10, 15), 9, false},
      {"10 to 15", ValueSet::Range(10, 15), 10, true},
      {"10 to 15", ValueSet::Range(10, 15), 15, true},
      {"10 to 15", ValueSet::Range(10, 15), 16, false},
      {"2001 to 9999", ValueSet::Range(2001, 9999), 9999, true},
      {"at least 2", ValueSet::AtLeast(2), 1, false},
      {"at least 2", ValueSet::AtLeast(2), INT_MAX, true},
      {"any", ValueSet::Any(), INT_MIN, true},
      {"any", ValueSet::Any(), INT_MAX, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.values.holds(c.value), c.held) << c.set << " with " << c.value;
  }
}

struct Row {
  ValueSet values;
  int id;
};

// FirstHolding scans rows in order and returns a pointer to the first whose values hold the value
// and that passes the optional filter, or nullptr when no row does.
TEST(FirstHolding, TheFirstRowThatHoldsTheValueWins) {
  const Row rows[] = {{ValueSet::AtLeast(2), 1}, {ValueSet::Any(), 2}, {Draws(0), 3}};
  const std::span<const Row> table(rows);
  EXPECT_EQ(FirstHolding(table, 5)->id, 1);
  EXPECT_EQ(FirstHolding(table, 0)->id, 2);  // the third row is never reached
  // The filter rules out the AtLeast(2) row, so 5 falls through to the Any row.
  EXPECT_EQ(FirstHolding(table, 5, [](const Row& row) { return row.id != 1; })->id, 2);
  EXPECT_EQ(FirstHolding(table, 5, [](const Row&) { return false; }), nullptr);
}

// A draw of n is covered when each of 0 to n-1 has a row: with rows for 0, 1 and 3, a draw of 2 is
// covered, but draws of 3 and 4 both reach the missing 2.
TEST(CoversDraw, FindsAValueOfTheDrawWithoutARow) {
  const Row gap[] = {{Draws(0, 1), 1}, {Draws(3), 2}};
  EXPECT_TRUE(CoversDraw(std::span<const Row>(gap), 2));
  EXPECT_FALSE(CoversDraw(std::span<const Row>(gap), 3));
  EXPECT_FALSE(CoversDraw(std::span<const Row>(gap), 4));
}

}  // namespace
