// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/key_help.h"

#include <QApplication>
#include <QKeyEvent>

#include "game/window/keyboard_focus.h"
#include "game/window/main_window.h"

// The filter is application-wide, so F1 is seen whether the focus is in the game or in the list.
// The destructor removes it before deleting any list still open.
KeyHelp::KeyHelp(TForm1& game) : game_(game) { qApp->installEventFilter(this); }

KeyHelp::~KeyHelp() {
  qApp->removeEventFilter(this);
  delete window_;
}

void KeyHelp::open() {
  if (window_ != nullptr) return;
  window_ = new KeyHelpWindow(game_.language(), game_.dialogParent());
  ShowOverGame(*window_, game_, days_);
}

// F1 inside the list rejects it, which ends it and, through ShowOverGame, resumes the days. F1 in
// the game opens the list. F1 anywhere else passes on.
bool KeyHelp::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (key->key() != Qt::Key_F1 || widget == nullptr || key->isAutoRepeat()) return false;
  if (window_ != nullptr && widget->window() == window_) {
    window_->reject();
    return true;
  }
  if (window_ == nullptr && ShowsGame(game_, *widget->window())) {
    open();
    return true;
  }
  return false;
}
