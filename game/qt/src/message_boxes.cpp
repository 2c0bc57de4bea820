// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/message_boxes.h"

#include <QCloseEvent>
#include <QPushButton>

#include "game/qt/title_texts.h"

ConfirmationBox::ConfirmationBox(const QString& message, const QString& caption, QWidget* parent)
    : QMessageBox(QMessageBox::Question, caption, message, QMessageBox::NoButton, parent) {
  // Plain text keeps the message from being read as rich text.
  setTextFormat(Qt::PlainText);
  yes_ = addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
  no_ = addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
  // Enter chooses はい and Escape chooses いいえ.
  setDefaultButton(static_cast<QPushButton*>(yes_));
  setEscapeButton(no_);
}

// Closing the window counts as yes: the result is false only when いいえ was clicked. The flag is
// reset first, so a close from an earlier ask does not carry over.
bool ConfirmationBox::ask() {
  closedByWindow_ = false;
  exec();
  return closedByWindow_ || clickedButton() != no_;
}

// The flag is set before the base class handles the close, so ask sees it once exec returns.
void ConfirmationBox::closeEvent(QCloseEvent* event) {
  closedByWindow_ = true;
  QMessageBox::closeEvent(event);
}

namespace {

// A single OK button is both default and escape, so Enter and Escape each close the box. The
// caption is always the application title.
std::unique_ptr<QMessageBox> MakeBox(QMessageBox::Icon icon, const QString& message, QWidget* parent) {
  auto box = std::make_unique<QMessageBox>(icon, QString::fromLatin1(kApplicationTitle), message,
                                           QMessageBox::NoButton, parent);
  box->setTextFormat(Qt::PlainText);
  QPushButton* ok = box->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  box->setDefaultButton(ok);
  box->setEscapeButton(ok);
  return box;
}

}  // namespace

std::unique_ptr<QMessageBox> MakeMessageBox(const QString& message, QWidget* parent) {
  return MakeBox(QMessageBox::NoIcon, message, parent);
}

// Differs from MakeMessageBox only in its critical icon.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message, QWidget* parent) {
  return MakeBox(QMessageBox::Critical, message, parent);
}
