// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "support/modal_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

// A QObject whose timer fires every 5 ms, also inside the nested event loop of a modal exec(). It
// finds the active modal widget and answers it on the owner's behalf.
class ModalBoxAnswerer::Watcher : public QObject {
 public:
  Watcher(ModalBoxAnswerer& owner, Answer answer) : owner_(owner), answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
  }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // A box that is still open on the next tick, while its answer takes effect, is skipped so that
    // it is recorded and answered once. QPointer resets itself when that box is destroyed.
    if (modal == nullptr || modal == answered_) return;
    answered_ = modal;
    SeenBox seen;
    // A modal widget that is not a QMessageBox is still recorded, with empty fields.
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.caption = box->windowTitle();
      seen.text = box->text();
      seen.icon = box->icon();
      for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    }
    owner_.seen_.push_back(seen);
    if (answer_) {
      answer_(modal);
    } else {
      // With no answer given, every box gets Escape.
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  }

  ModalBoxAnswerer& owner_;
  Answer answer_;
  QTimer timer_;
  QPointer<QWidget> answered_;
};

ModalBoxAnswerer::ModalBoxAnswerer(Answer answer) : watcher_(new Watcher(*this, std::move(answer))) {}

// Deleting the watcher also destroys its timer, so no box is answered after the answerer goes out
// of scope.
ModalBoxAnswerer::~ModalBoxAnswerer() { delete watcher_; }

void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    // A code point outside the Basic Multilingual Plane takes two UTF-16 units, a high surrogate
    // then a low one. Both go into one event, so the widget never gets half a pair.
    qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
    QString character = text.mid(i, units);
    // The key code is 0, so the widget learns the character only from the event's text.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
    i += units;
  }
}
