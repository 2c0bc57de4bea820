// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

#include "export.h"

namespace wavemix {

// Milliseconds from a fixed origin, wrapping at 2^32.
class WAVEMIX_API Clock {
 public:
  virtual ~Clock() = default;
  virtual uint32_t milliseconds() = 0;
};

// The monotonic system clock.
WAVEMIX_API Clock& systemClock();

}  // namespace wavemix
