// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <memory>

#include "game/catalogue.h"

// The window's modal dialogs. Each runs its own event loop while it is open, so the window's
// timers go on behind it.

// A question with the buttons "はい(&Y)" and "いいえ(&N)": Y or N answers, Escape answers No, and
// Enter the default answer.
class ConfirmationDialog : public QMessageBox {
 public:
  enum class Default { yes, no };

  ConfirmationDialog(const QString& question, const QString& caption, QWidget* parent,
                     const Catalogue& texts = Catalogue::Japanese(), Default byDefault = Default::yes);

  // Shows the dialog until it is closed. True for Yes, false for No; closing it any other way
  // (its close box, the system menu) gives the default answer.
  bool ask();

  QAbstractButton* yesButton() const { return yes_; }
  QAbstractButton* noButton() const { return no_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAbstractButton* yes_;
  QAbstractButton* no_;
  Default default_;
  bool closedByWindow_ = false;
};

// A plain dialog captioned with the application title, with one "OK" button.
std::unique_ptr<QMessageBox> MakePlainDialog(const QString& text, QWidget* parent);

// An error dialog captioned with the application title, with one "OK" button; `about`, when not
// empty, names the file the text is about below it, so that the text itself stays as it is.
std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& text, QWidget* parent);
std::unique_ptr<QMessageBox> MakeErrorDialog(const QString& text, const QString& about, QWidget* parent);
