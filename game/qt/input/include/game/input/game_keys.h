// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "game/input/stopped_days.h"

class LayoutLabel;
class QWidget;
class TForm1;

// The shortcut keys of the game's window beyond Tab and Space: a letter for each main action, as
// the key table names it after its pad button, and a pause. None acts while the name field has the focus,
// where letters are the name. While paused the days and the refresh stop, the window says so, and the game's
// window takes no other key nor any click.
class GameKeys : public QObject {
 public:
  // tell: says a short text to the player's screen reader.
  GameKeys(TForm1& game, std::function<void(const QString&)> tell);
  ~GameKeys() override;
  GameKeys(const GameKeys&) = delete;
  GameKeys& operator=(const GameKeys&) = delete;

  bool paused() const { return pauseShown(); }
  void togglePause();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool pauseShown() const;

  TForm1& game_;
  std::function<void(const QString&)> tell_;
  LayoutLabel* pauseLabel_;
  StoppedDays days_;
};
