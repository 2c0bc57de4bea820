// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <functional>
#include <span>
#include <string_view>

#include "game/app/option_table.h"
#include "game/catalogue.h"

class QPushButton;

// The player's settings in a window of their own: a line for each row of the options table, with
// the row's label and description in the game's language and a control for its value (a box to
// tick, a number, a list). Each change is handed on at once.
class SettingsWindow : public QDialog {
 public:
  // changed: called after each change the player makes, with all the options as they now are and
  // the row that changed.
  SettingsWindow(const Catalogue& language, std::span<const OptionRow> rows, const PlayerOptions& current,
                 std::function<void(const PlayerOptions&, const OptionRow&)> changed,
                 QWidget* parent = nullptr);

  const PlayerOptions& options() const { return options_; }
  // The button that opens the list of keys and buttons.
  QPushButton& keysButton() const { return *keys_; }
  // Puts the focus on the control of the row with that key (of a choice, on the one chosen).
  void focusRow(std::string_view key);

 private:
  QWidget* control(const Catalogue& language, const OptionRow& row);
  void set(const OptionRow& row, const QString& value);

  PlayerOptions options_;
  std::function<void(const PlayerOptions&, const OptionRow&)> changed_;
  QPushButton* keys_;
};
