// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

#include "game/input/key_help_window.h"
#include "game/input/stopped_days.h"

class TForm1;

// The list of keys and pad buttons over the game: F1 on the game's window opens it, F1 on the list
// closes it. While it is open the days and the refresh stand still, as in a pause, and the game
// takes no click; closed, the game goes on as it was.
class KeyHelp : public QObject {
 public:
  explicit KeyHelp(TForm1& game);
  ~KeyHelp() override;
  KeyHelp(const KeyHelp&) = delete;
  KeyHelp& operator=(const KeyHelp&) = delete;

  // Opens the list, when it is not open already.
  void open();
  // The open list; null while it is closed.
  KeyHelpWindow* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& game_;
  StoppedDays days_;
  QPointer<KeyHelpWindow> window_;
};
