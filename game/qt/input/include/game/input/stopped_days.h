// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QTimer>
#include <vector>

class QDialog;
class TForm1;

// The days and the refresh held still: the game's timers that run are stopped, and only those
// are started again, so that the game goes on as it was.
class StoppedDays {
 public:
  void stop(const TForm1& game);
  void resume();

 private:
  std::vector<QTimer*> stopped_;
};

// Shows `window`, one of the game's own over it: modal, deleted once closed, in high contrast
// when the game is, and with the days held still by `days` until it closes.
void ShowOverGame(QDialog& window, const TForm1& game, StoppedDays& days);
