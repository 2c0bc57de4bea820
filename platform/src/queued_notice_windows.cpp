// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/queued_notice_windows.h"

#include <utility>

namespace wavemix {

// Returns 0 and registers nothing while creationFails_ is set; otherwise the window gets the next
// value of nextHandle_.
WindowHandle QueuedNoticeWindows::create(WindowProcedure procedure) {
  std::lock_guard lock(mutex_);
  if (creationFails_) return 0;
  WindowHandle window = nextHandle_++;
  windows_.emplace(window, std::move(procedure));
  return window;
}

// Purging its queued messages keeps every queued message's window registered, which takeOldest's
// at() relies on; a message already taken is still delivered through its copied procedure.
void QueuedNoticeWindows::destroy(WindowHandle window) {
  std::lock_guard lock(mutex_);
  windows_.erase(window);
  std::erase_if(queue_, [window](const Message& queued) { return queued.window == window; });
}

// The notify comes after the lock is released; an unknown window gets false and nothing is queued.
bool QueuedNoticeWindows::post(WindowHandle window, uint32_t message, uintptr_t wParam, uintptr_t lParam) {
  {
    std::lock_guard lock(mutex_);
    if (!windows_.contains(window)) return false;
    queue_.push_back({window, message, wParam, lParam});
  }
  posted_.notify_all();
  return true;
}

// Called only with mutex_ held.
std::optional<std::pair<QueuedNoticeWindows::Message, WindowProcedure>> QueuedNoticeWindows::takeOldest() {
  if (queue_.empty()) return std::nullopt;
  Message next = queue_.front();
  queue_.pop_front();
  // A copy, so that the procedure may destroy its own window while it runs.
  return std::pair{next, windows_.at(next.window)};
}

void QueuedNoticeWindows::deliver(const Message& notice, const WindowProcedure& procedure) {
  if (procedure) procedure(notice.message, notice.wParam, notice.lParam);
}

// Delivery runs unlocked so that a procedure may post, create or destroy windows without
// deadlocking on mutex_.
bool QueuedNoticeWindows::deliverOne() {
  std::unique_lock lock(mutex_);
  auto next = takeOldest();
  lock.unlock();
  if (!next) return false;
  deliver(next->first, next->second);
  return true;
}

bool QueuedNoticeWindows::waitAndDeliverOne(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate guards against spurious wakeups; on timeout the queue is still empty and false
  // is returned.
  posted_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
  auto next = takeOldest();
  lock.unlock();
  if (!next) return false;
  deliver(next->first, next->second);
  return true;
}

// Also delivers what procedures post while it runs, stopping only when it finds the queue empty.
std::size_t QueuedNoticeWindows::deliverAll() {
  std::size_t delivered = 0;
  while (deliverOne()) ++delivered;
  return delivered;
}

std::size_t QueuedNoticeWindows::queuedCount() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

std::size_t QueuedNoticeWindows::windowCount() const {
  std::lock_guard lock(mutex_);
  return windows_.size();
}

bool QueuedNoticeWindows::exists(WindowHandle window) const {
  std::lock_guard lock(mutex_);
  return windows_.contains(window);
}

}  // namespace wavemix
