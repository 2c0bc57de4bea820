// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

// What a modal dialog showed.
struct SeenDialog {
  QString caption;
  QString text;
  QString informativeText;  // as plain text
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
};

// While alive, answers every modal dialog that opens: records it, then lets `answer` close it
// (by default with Escape, or Enter when the dialog has no escape button).
class ModalDialogAnswerer {
 public:
  using Answer = std::function<void(QWidget* dialog)>;
  explicit ModalDialogAnswerer(Answer answer = {});
  ~ModalDialogAnswerer();
  ModalDialogAnswerer(const ModalDialogAnswerer&) = delete;
  ModalDialogAnswerer& operator=(const ModalDialogAnswerer&) = delete;

  const std::vector<SeenDialog>& seen() const { return seen_; }

 private:
  class Watcher;
  Watcher* watcher_;
  std::vector<SeenDialog> seen_;
};

// Types text into a widget as key presses, one character (code point) per key.
void TypeText(QWidget* widget, const QString& text);
