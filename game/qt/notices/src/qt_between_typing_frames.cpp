// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/notices/qt_between_typing_frames.h"

#include "game/notices/accessibility_requests.h"
#include "game/notices/qt_notice_windows.h"

// Handles only what is already queued: mixer notices first, then screen-reader calls, while
// clicks, keys and timers wait.
void QtBetweenTypingFrames::runArrived() {
  QtNoticeWindows::deliverPosted();
  AnswerAccessibilityRequests();
}
