// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/clock_seeded_random.h"

#include <chrono>

// Seeds from the clock's microsecond count, so two reseeds within the same microsecond give the
// same sequence.
void ClockSeededRandom::randomize() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  engine_.seed(static_cast<std::mt19937::result_type>(
      std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}

int32_t ClockSeededRandom::random(int32_t n) {
  // A non-positive n would give an empty range 0 .. n - 1, so 0 is returned without using the
  // engine.
  if (n <= 0) return 0;
  return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_);
}
