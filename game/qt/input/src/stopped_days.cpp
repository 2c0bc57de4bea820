// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/stopped_days.h"

#include <QDialog>

#include "game/window/high_contrast.h"
#include "game/window/main_window.h"

// Only timers running now are stopped and recorded, so resume restarts exactly those, and timers
// that were already stopped stay stopped.
void StoppedDays::stop(const TForm1& game) {
  for (GameTimer which : {GameTimer::Timer1, GameTimer::Timer2, GameTimer::Timer3}) {
    QTimer* timer = game.timer(which);
    if (!timer->isActive()) continue;
    timer->stop();
    stopped_.push_back(timer);
  }
}

// The list is cleared, so the next stop records afresh and a second resume starts nothing.
void StoppedDays::resume() {
  for (QTimer* timer : stopped_) timer->start();
  stopped_.clear();
}

// With WA_DeleteOnClose, the window deletes itself once closed. `finished` resumes the days, so
// `days` must outlive the window. Because the window is the connection's context, the connection
// goes with the window.
void ShowOverGame(QDialog& window, const TForm1& game, StoppedDays& days) {
  days.stop(game);
  window.setAttribute(Qt::WA_DeleteOnClose);
  window.setWindowModality(Qt::ApplicationModal);
  if (UsesHighContrast(game)) UseHighContrastBox(window);
  QObject::connect(&window, &QDialog::finished, &window, [&days] { days.resume(); });
  window.show();
}
