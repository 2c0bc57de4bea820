// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QObject>
#include <map>
#include <mutex>

#include "wavemix/notice_windows.h"

// Posted notices over Qt's event loop: each window is a receiver object, each notice a posted
// event of its own type, delivered one at a time on the thread that runs the loop. A device's
// audio thread may post; deleting a receiver drops the events still queued for it.
class QtNoticeWindows final : public wavemix::NoticeWindows {
 public:
  static const QEvent::Type kMessageEvent;

  ~QtNoticeWindows() override;

  wavemix::WindowHandle create(wavemix::WindowProcedure procedure) override;
  void destroy(wavemix::WindowHandle window) override;
  bool post(wavemix::WindowHandle window, uint32_t message, uintptr_t wParam, uintptr_t lParam) override;

  // Delivers the messages already posted, and nothing else: used while the game holds the
  // thread to type a message, so that the mixer keeps the device fed.
  static void deliverPosted();

 private:
  class Receiver;
  std::mutex mutex_;
  std::map<wavemix::WindowHandle, Receiver*> windows_;
  wavemix::WindowHandle nextHandle_ = 1;
};
