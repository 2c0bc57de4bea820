// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/dialogs.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTextDocument>

#include "game/widgets/title_texts.h"
#include "game/widgets/translated_text.h"

// The dialog starts with no standard buttons, and the two role buttons are added with translated
// captions. byDefault decides both what Enter presses and what any other way of closing answers.
ConfirmationDialog::ConfirmationDialog(const QString& question, const QString& caption, QWidget* parent,
                                       const Catalogue& texts, Default byDefault)
    : QMessageBox(QMessageBox::Question, caption, question, QMessageBox::NoButton, parent),
      default_(byDefault) {
  // The question is shown as plain text, so it is never read as markup.
  setTextFormat(Qt::PlainText);
  yes_ = addButton(Tr(texts, "はい(&Y)"), QMessageBox::YesRole);
  no_ = addButton(Tr(texts, "いいえ(&N)"), QMessageBox::NoRole);
  setDefaultButton(static_cast<QPushButton*>(byDefault == Default::yes ? yes_ : no_));
  // Escape presses No, so Escape answers No even when Yes is the default.
  setEscapeButton(no_);
}

bool ConfirmationDialog::ask() {
  // The flag is reset on every call, so a dialog asked a second time does not keep the first
  // close.
  closedByWindow_ = false;
  exec();
  QAbstractButton* answer = clickedButton();
  // A close through the window, or a clicked button that is neither of the two (null included),
  // gives the default answer.
  if (closedByWindow_ || (answer != yes_ && answer != no_)) return default_ == Default::yes;
  return answer == yes_;
}

void ConfirmationDialog::closeEvent(QCloseEvent* event) {
  closedByWindow_ = true;
  QMessageBox::closeEvent(event);
}

namespace {

// The builder shared by the plain and error dialogs. OK is both the default and the escape button,
// so Enter and Escape both dismiss it. The caption is kApplicationTitle, read as Latin-1.
std::unique_ptr<QMessageBox> MakeDialog(QMessageBox::Icon icon, const QString& text, QWidget* parent) {
  auto dialog = std::make_unique<QMessageBox>(icon, QString::fromLatin1(kApplicationTitle), text,
                                              QMessageBox::NoButton, parent);
  dialog->setTextFormat(Qt::PlainText);
  QPushButton* ok = dialog->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
  dialog->setDefaultButton(ok);
  dialog->setEscapeButton(ok);
  return dialog;
}

}  // namespace

std::unique_ptr<QMessageBox> MakePlainDialog(const QString& text, QWidget* parent) {
  return MakeDialog(QMessageBox::NoIcon, text, parent);
}

std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& text, QWidget* parent) {
  return MakeDialog(QMessageBox::Critical, text, parent);
}

// When `about` is empty, the result is the same as the two-argument form.
std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& text, const QString& about, QWidget* parent) {
  std::unique_ptr<QMessageBox> dialog = MakeDialog(QMessageBox::Critical, text, parent);
  // The informative text takes markup; a path is plain text, whatever it holds.
  if (!about.isEmpty()) dialog->setInformativeText(Qt::convertFromPlainText(about, Qt::WhiteSpaceNormal));
  return dialog;
}
