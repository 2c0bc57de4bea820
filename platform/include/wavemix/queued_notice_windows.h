// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "export.h"
#include "notice_windows.h"

namespace wavemix {

// Posted notices held in one first-in first-out queue until the owner delivers them, one at a
// time, on its own thread: what tests and command-line tools use in place of an event loop.
//
// The owner must keep delivering while the mixer plays. The mixer refills the device only when
// it is told that blocks are done, and that notice waits here: a program that stops delivering
// hears the blocks already queued (3 blocks of 2048 bytes at 11025 Hz by default, about 0.56 s)
// and then silence, with no error. A program with nothing else to do loops on
// waitAndDeliverOne(), which sleeps until a notice comes.
class WAVEMIX_API QueuedNoticeWindows final : public NoticeWindows {
 public:
  WindowHandle create(WindowProcedure procedure) override;
  void destroy(WindowHandle window) override;
  bool post(WindowHandle window, uint32_t message, uintptr_t wParam, uintptr_t lParam) override;

  // Delivers the oldest notice to its window's procedure; false when nothing is queued.
  // An exception from the procedure passes to the caller; the notice counts as delivered.
  bool deliverOne();
  // Delivers until the queue is empty, including notices posted meanwhile; returns how many.
  std::size_t deliverAll();
  // Waits up to `timeout` for a notice (woken at once by a post from any thread), then delivers
  // the oldest as deliverOne() does; false when none came in time.
  bool waitAndDeliverOne(std::chrono::milliseconds timeout);

  std::size_t queuedCount() const;
  std::size_t windowCount() const;
  bool exists(WindowHandle window) const;

  // While set, create() fails (returns 0), as when the platform is out of window resources.
  void setCreationFails(bool fails) { creationFails_ = fails; }

 private:
  struct Message {
    WindowHandle window;
    uint32_t message;
    uintptr_t wParam;
    uintptr_t lParam;
  };

  // The oldest notice and a copy of its window's procedure, taken off the queue; the caller
  // holds mutex_.
  std::optional<std::pair<Message, WindowProcedure>> takeOldest();
  static void deliver(const Message& notice, const WindowProcedure& procedure);

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::map<WindowHandle, WindowProcedure> windows_;
  std::deque<Message> queue_;
  WindowHandle nextHandle_ = 1;
  bool creationFails_ = false;
};

}  // namespace wavemix
