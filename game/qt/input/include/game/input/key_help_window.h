// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>

#include "game/catalogue.h"

class QPushButton;
class QTableWidget;

// The keys and pad buttons of the key table, one row each, in the game's language: the key, when
// it works and what it does. Escape closes it, and Enter presses its close button.
class KeyHelpWindow : public QDialog {
  Q_OBJECT

 public:
  KeyHelpWindow(const Catalogue& language, QWidget* parent);

  QTableWidget& rows() const { return *rows_; }
  QPushButton& closeButton() const { return *close_; }

 private:
  QTableWidget* rows_;
  QPushButton* close_;
};
