// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/stopped_days.h"

#include "game/window/main_window.h"

void StoppedDays::stop(const TForm1& game) {
  for (GameTimer which : {GameTimer::Timer1, GameTimer::Timer2, GameTimer::Timer3}) {
    QTimer* timer = game.timer(which);
    if (!timer->isActive()) continue;
    timer->stop();
    stopped_.push_back(timer);
  }
}

void StoppedDays::resume() {
  for (QTimer* timer : stopped_) timer->start();
  stopped_.clear();
}
