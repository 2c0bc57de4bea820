// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/notices/qt_notice_windows.h"

#include <QCoreApplication>
#include <utility>

namespace {

// One post's three values, carried unchanged to the receiver's procedure; its type is
// kMessageEvent, which lets customEvent tell it from other custom events.
class MessageEvent final : public QEvent {
 public:
  MessageEvent(uint32_t message, uintptr_t wParam, uintptr_t lParam)
      : QEvent(QtNoticeWindows::kMessageEvent), message(message), wParam(wParam), lParam(lParam) {}
  const uint32_t message;
  const uintptr_t wParam;
  const uintptr_t lParam;
};

}  // namespace

// registerEventType gives a type number that Qt and other registrations do not use.
const QEvent::Type QtNoticeWindows::kMessageEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class QtNoticeWindows::Receiver final : public QObject {
 public:
  explicit Receiver(wavemix::WindowProcedure procedure) : procedure_(std::move(procedure)) {}

 protected:
  // Runs on the thread that owns the receiver, the one that called create, when that thread's loop
  // or deliverPosted delivers the event.
  void customEvent(QEvent* event) override {
    if (event->type() != kMessageEvent) return;
    auto* message = static_cast<MessageEvent*>(event);
    procedure_(message->message, message->wParam, message->lParam);
  }

 private:
  wavemix::WindowProcedure procedure_;
};

// Deleting each receiver also drops the events still queued for it, so no procedure is called
// after the windows are gone.
QtNoticeWindows::~QtNoticeWindows() {
  std::lock_guard lock(mutex_);
  for (auto& [handle, receiver] : windows_) delete receiver;
}

wavemix::WindowHandle QtNoticeWindows::create(wavemix::WindowProcedure procedure) {
  std::lock_guard lock(mutex_);
  // Handles start at 1 and only count up, so a destroyed handle is not handed out again and a late
  // post to it returns false.
  wavemix::WindowHandle handle = nextHandle_++;
  windows_[handle] = new Receiver(std::move(procedure));
  return handle;
}

void QtNoticeWindows::destroy(wavemix::WindowHandle window) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(window);
  if (it == windows_.end()) return;
  delete it->second;  // Qt removes the events still posted to it
  windows_.erase(it);
}

bool QtNoticeWindows::post(wavemix::WindowHandle window, uint32_t message, uintptr_t wParam,
                            uintptr_t lParam) {
  // The lock keeps destroy from deleting the receiver between the lookup and postEvent while an
  // audio thread posts.
  std::lock_guard lock(mutex_);
  auto it = windows_.find(window);
  if (it == windows_.end()) return false;
  QCoreApplication::postEvent(it->second, new MessageEvent(message, wParam, lParam));
  return true;
}

// A null receiver with this type delivers queued notices for every receiver of the calling thread
// and leaves all other event types queued.
void QtNoticeWindows::deliverPosted() { QCoreApplication::sendPostedEvents(nullptr, kMessageEvent); }
