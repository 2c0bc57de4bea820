// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <random>

#include "game/services.h"

// A real generator with a fixed seed, for long games that must be the same on every run.
class TwisterRandom : public RandomSource {
 public:
  explicit TwisterRandom(uint32_t seed) : engine_(seed) {}
  void randomize() override {}
  int32_t random(int32_t n) override { return std::uniform_int_distribution<int32_t>(0, n - 1)(engine_); }

 private:
  std::mt19937 engine_;
};
