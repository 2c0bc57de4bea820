// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/notices/accessibility_requests.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace {

// The bridge answers over D-Bus as a virtual object: every path below its root is one object.
class BridgeFinder : public QObject {
 public:
  QPointer<QObject> bridge;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MetaCall && bridge == nullptr && watched->inherits("QDBusVirtualObject"))
      bridge = watched;
    return false;
  }
};

BridgeFinder* Finder() {
  static BridgeFinder* finder = nullptr;
  if (finder == nullptr && qApp != nullptr) {
    finder = new BridgeFinder;
    finder->setParent(qApp);
  }
  return finder;
}

}  // namespace

void WatchForAccessibilityRequests() {
  if (BridgeFinder* finder = Finder()) qApp->installEventFilter(finder);
}

void AnswerAccessibilityRequests() {
  BridgeFinder* finder = Finder();
  if (finder != nullptr && finder->bridge) QCoreApplication::sendPostedEvents(finder->bridge, QEvent::MetaCall);
}
