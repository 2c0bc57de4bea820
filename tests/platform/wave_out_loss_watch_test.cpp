// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_loss_watch.h"

#include <gtest/gtest.h>

#include "wavemix/manual_clock.h"

namespace wavemix {
namespace {

// Asks every 10 ms for `asking` ms, then lets `silent` ms pass.
bool LostAfter(uint32_t start, uint32_t asking, uint32_t silent) {
  ManualClock clock;
  clock.set(start);
  OutputLossWatch watch(clock);
  watch.opened();
  for (uint32_t elapsed = 0;; elapsed += 10) {
    watch.asked();
    if (elapsed + 10 > asking) break;
    clock.advance(10);
  }
  clock.advance(silent);
  return watch.stoppedAsking();
}

TEST(OutputLossWatch, ALostOutputAskedSteadilyAndThenStopped) {
  struct Case {
    uint32_t start;
    uint32_t asking;
    uint32_t silent;
    bool lost;
  };
  const Case cases[] = {
      {0, 600, 999, false},         // a pause shorter than the limit
      {0, 600, 1000, true},         //
      {0, 500, 5000, true},         // steady from 500 ms on
      {0, 490, 5000, false},        // a new stream that filled its server's buffer and waits
      {0, 0, 60000, false},         // one ask is never steady
      {0xFFFFFF00u, 600, 1000, true},   // the clock wraps while the output asks
      {0xFFFFFF00u, 600, 999, false},   //
      {0xFFFFFC00u, 600, 1000, true},   // ... or while it is silent
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LostAfter(c.start, c.asking, c.silent), c.lost)
        << "from " << c.start << ", asked for " << c.asking << " ms, silent for " << c.silent << " ms";
  }
}

TEST(OutputLossWatch, StartsOverWhenAnOutputIsOpened) {
  ManualClock clock;
  OutputLossWatch watch(clock);
  EXPECT_FALSE(watch.stoppedAsking());  // never asked
  for (int ask = 0; ask < 60; ++ask) {
    watch.asked();
    clock.advance(10);
  }
  clock.advance(2000);
  ASSERT_TRUE(watch.stoppedAsking());

  watch.opened();
  EXPECT_FALSE(watch.stoppedAsking());
  watch.asked();
  clock.advance(2000);
  EXPECT_FALSE(watch.stoppedAsking()) << "one ask since the opening is not steady asking";
  clock.advance(10);
  watch.asked();
  clock.advance(490);
  watch.asked();
  EXPECT_FALSE(watch.stoppedAsking()) << "it asks again";
  clock.advance(1000);
  EXPECT_TRUE(watch.stoppedAsking());
}

}  // namespace
}  // namespace wavemix
