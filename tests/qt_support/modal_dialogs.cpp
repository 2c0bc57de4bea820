// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "qt_support/modal_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>

// Checks for a new modal dialog every 5 ms, records it in the owner's seen_ list and then answers
// it. ModalDialogAnswerer owns it through a raw pointer and deletes it in its destructor. The
// timer only fires while an event loop runs, for example inside the dialog's own exec().
class ModalDialogAnswerer::Watcher : public QObject {
 public:
  Watcher(ModalDialogAnswerer& owner, Answer answer) : owner_(owner), answer_(std::move(answer)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    timer_.start();
  }

 private:
  void poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // answered_ holds the dialog answered last, so a dialog that is still up on the next tick is
    // not recorded or answered twice. The QPointer turns null once that widget is deleted.
    if (modal == nullptr || modal == answered_) return;
    answered_ = modal;
    SeenDialog seen;
    // Only a QMessageBox fills the fields; any other modal widget is recorded with empty texts and
    // NoIcon.
    if (auto* dialog = qobject_cast<QMessageBox*>(modal)) {
      seen.caption = dialog->windowTitle();
      seen.text = dialog->text();
      seen.informativeText = QTextDocumentFragment::fromHtml(dialog->informativeText()).toPlainText();
      seen.icon = dialog->icon();
      for (QAbstractButton* button : dialog->buttons()) seen.buttons << button->text();
    }
    owner_.seen_.push_back(seen);
    // Without an answer, an Escape key click is sent to the dialog.
    if (answer_) {
      answer_(modal);
    } else {
      QTest::keyClick(modal, Qt::Key_Escape);
    }
  }

  ModalDialogAnswerer& owner_;
  Answer answer_;
  QTimer timer_;
  QPointer<QWidget> answered_;
};

ModalDialogAnswerer::ModalDialogAnswerer(Answer answer) : watcher_(new Watcher(*this, std::move(answer))) {}

ModalDialogAnswerer::~ModalDialogAnswerer() { delete watcher_; }

// Sends each code point as a press and release with key code 0, so only the event text carries it.
// "a😀" gives two pairs: "a", then the emoji's two UTF-16 units together.
void TypeText(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    qsizetype units = text[i].isHighSurrogate() ? 2 : 1;
    QString character = text.mid(i, units);
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, character);
    QApplication::sendEvent(widget, &release);
    i += units;
  }
}
