// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <thread>
#include <vector>

#include "game/notices/qt_between_typing_frames.h"
#include "game/notices/qt_notice_windows.h"
#include "game/sleeping_waiter.h"

namespace {

// One delivered notice, compared by message and wParam.
struct Received {
  uint32_t message;
  uintptr_t wParam;
  bool operator==(const Received&) const = default;
};

// Posts made on another thread are held until the event loop runs, and then arrive in the order
// they were posted.
TEST(QtNoticeWindowsTest, DeliversPostsFromAnyThreadInOrderOnTheEventLoop) {
  QtNoticeWindows windows;
  std::vector<Received> received;
  wavemix::WindowHandle window = windows.create([&](uint32_t message, uintptr_t wParam, uintptr_t) {
    received.push_back({message, wParam});
  });
  ASSERT_NE(window, 0u);

  std::thread device([&] {
    for (uintptr_t i = 0; i < 3; ++i) EXPECT_TRUE(windows.post(window, 957, i, 0));
  });
  device.join();
  // Posting only queues the notice; nothing runs until the event loop processes events.
  EXPECT_TRUE(received.empty()) << "posted notices wait for the event loop";
  QCoreApplication::processEvents();
  EXPECT_EQ(received, (std::vector<Received>{{957, 0}, {957, 1}, {957, 2}}));
}

// Destroying a window drops the notices already queued for it, and later posts to it report
// failure.
TEST(QtNoticeWindowsTest, ADestroyedWindowLosesItsQueuedMessages) {
  QtNoticeWindows windows;
  int received = 0;
  wavemix::WindowHandle window = windows.create([&](uint32_t, uintptr_t, uintptr_t) { ++received; });
  windows.post(window, 957, 0, 0);
  windows.destroy(window);
  EXPECT_FALSE(windows.post(window, 957, 0, 0));
  QCoreApplication::processEvents();
  EXPECT_EQ(received, 0);
}

// While the game types a message, the mixer's notices are delivered between frames, and nothing
// else: no timer, no other posted event.
TEST(SleepingWaiterTest, DeliversTheMixersNoticesAndNothingElse) {
  QtNoticeWindows windows;
  int notices = 0;
  wavemix::WindowHandle window = windows.create([&](uint32_t, uintptr_t, uintptr_t) { ++notices; });
  bool timerFired = false;
  // With a delay of zero the timer is due at once, so it would fire on any ordinary pass of the
  // event loop.
  QTimer::singleShot(0, [&] { timerFired = true; });
  bool otherEventRan = false;
  // A queued call that stands for any other posted event.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&] { otherEventRan = true; }, Qt::QueuedConnection);

  SleepingWaiter waiter(std::make_unique<QtBetweenTypingFrames>());
  windows.post(window, 957, 0, 0);
  // Posts a second notice from another thread while the waiter is already waiting.
  std::thread device([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    windows.post(window, 957, 1, 0);
  });
  waiter.wait(60);
  device.join();

  // Both the notice posted before the wait and the one posted during it must have been delivered.
  EXPECT_EQ(notices, 2) << "a notice posted during the wait is delivered within it";
  EXPECT_FALSE(timerFired);
  EXPECT_FALSE(otherEventRan);
  // The queued call was only held back during the wait, and it runs on the next ordinary pass of
  // the event loop.
  QCoreApplication::processEvents();
  EXPECT_TRUE(otherEventRan);
}

}  // namespace
