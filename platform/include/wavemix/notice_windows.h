// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <functional>

#include "export.h"

namespace wavemix {

// A target for posted notices: the mixer's stand-in for a hidden window. Notices posted to it
// are delivered later, one at a time, on the thread that runs the mixer, never inside a mixer
// operation. 0 is no window.
using WindowHandle = std::uintptr_t;

using WindowProcedure = std::function<void(uint32_t message, uintptr_t wParam, uintptr_t lParam)>;

class WAVEMIX_API NoticeWindows {
 public:
  virtual ~NoticeWindows() = default;

  // Returns 0 when no window can be made.
  virtual WindowHandle create(WindowProcedure procedure) = 0;

  // The window and every notice still queued for it are gone afterwards.
  virtual void destroy(WindowHandle window) = 0;

  // Safe from any thread. Returns false when the window does not exist.
  virtual bool post(WindowHandle window, uint32_t message, uintptr_t wParam, uintptr_t lParam) = 0;
};

}  // namespace wavemix
