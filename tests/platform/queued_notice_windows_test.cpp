// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/queued_notice_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using wavemix::QueuedNoticeWindows;
using wavemix::WindowHandle;
using Clock = std::chrono::steady_clock;

// A queue with one window that records the wParam of every notice it is given.
struct Listener {
  QueuedNoticeWindows windows;
  std::vector<uintptr_t> heard;
  WindowHandle window =
      windows.create([this](uint32_t, uintptr_t wParam, uintptr_t) { heard.push_back(wParam); });
};

TEST(QueuedNoticeWindowsWaitTest, WakesWhenAnotherThreadPosts) {
  Listener listener;
  // Far longer than the post takes: returning well before it shows the post woke the wait.
  constexpr auto kTimeout = 60s;
  const Clock::time_point start = Clock::now();
  std::thread poster([&] {
    std::this_thread::sleep_for(20ms);
    listener.windows.post(listener.window, 1, 7, 0);
  });
  const bool delivered = listener.windows.waitAndDeliverOne(kTimeout);
  const Clock::duration waited = Clock::now() - start;
  poster.join();
  EXPECT_TRUE(delivered);
  EXPECT_EQ(listener.heard, std::vector<uintptr_t>{7});
  EXPECT_LT(waited, kTimeout / 2);
}

TEST(QueuedNoticeWindowsWaitTest, TimesOutWhenNothingIsPosted) {
  Listener listener;
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(listener.windows.waitAndDeliverOne(30ms));
  EXPECT_GE(Clock::now() - start, 30ms);
  EXPECT_TRUE(listener.heard.empty());
}

TEST(QueuedNoticeWindowsWaitTest, DeliversOneQueuedNoticeAtATimeOldestFirst) {
  Listener listener;
  for (uintptr_t n : {1, 2, 3}) listener.windows.post(listener.window, 1, n, 0);
  EXPECT_TRUE(listener.windows.waitAndDeliverOne(0ms));
  EXPECT_EQ(listener.heard, std::vector<uintptr_t>{1});
  EXPECT_EQ(listener.windows.queuedCount(), 2u);
  EXPECT_TRUE(listener.windows.waitAndDeliverOne(0ms));
  EXPECT_TRUE(listener.windows.waitAndDeliverOne(0ms));
  EXPECT_FALSE(listener.windows.waitAndDeliverOne(0ms));
  EXPECT_EQ(listener.heard, (std::vector<uintptr_t>{1, 2, 3}));
}

TEST(QueuedNoticeWindowsWaitTest, AWindowDestroyedWhileItsNoticeWaitsHearsNothing) {
  Listener listener;
  listener.windows.post(listener.window, 1, 5, 0);
  listener.windows.destroy(listener.window);
  EXPECT_FALSE(listener.windows.waitAndDeliverOne(10ms));
  EXPECT_TRUE(listener.heard.empty());
}

// A device thread posting a stream of notices while the owner drains them with the wait:
// every notice arrives, in order, on the owner's thread.
TEST(QueuedNoticeWindowsWaitTest, DrainsAStreamPostedFromAnotherThreadInOrder) {
  Listener listener;
  constexpr uintptr_t kNotices = 200;
  std::thread poster([&] {
    for (uintptr_t n = 0; n < kNotices; ++n) {
      listener.windows.post(listener.window, 1, n, 0);
      if (n % 16 == 0) std::this_thread::sleep_for(1ms);
    }
  });
  while (listener.heard.size() < kNotices && listener.windows.waitAndDeliverOne(10s)) {
  }
  poster.join();
  ASSERT_EQ(listener.heard.size(), kNotices);
  for (uintptr_t n = 0; n < kNotices; ++n) EXPECT_EQ(listener.heard[n], n);
}

}  // namespace
