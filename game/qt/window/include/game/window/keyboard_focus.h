// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Whether `window` is the game's own window, or the screen that shows it enlarged.
bool ShowsGame(const QWidget& game, const QWidget& window);

// Where the keyboard focus goes in the game's window, whatever shows it (the window itself or the
// enlarging screen): Tab and Shift+Tab run round the window's tab order and wrap at its ends; the
// record entry takes the focus into its name field when it opens, and gives it to the restart
// button when it closes, so that no key meant for it lands on a control the player cannot see.
class KeyboardFocus : public QObject {
 public:
  KeyboardFocus(QWidget& game, QWidget& entryBox, QWidget& nameField, QWidget& afterEntry);
  ~KeyboardFocus() override;
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The control that Tab (forward) or Shift+Tab leads to from the game's current focus.
  QWidget* nextControl(bool forward) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool takesTabFocus(const QWidget& widget) const;

  QWidget& game_;
  QPointer<QWidget> entryBox_;
  QPointer<QWidget> nameField_;
  QPointer<QWidget> afterEntry_;
};
