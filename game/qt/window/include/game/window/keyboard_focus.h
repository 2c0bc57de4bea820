// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QWidget>

class TForm1;

// Whether `window` is the game's own window, or the screen that shows it enlarged.
bool ShowsGame(const QWidget& game, const QWidget& window);

// The sibling drawn above `widget` that hides all of it, if any (the training button over the
// shop's); null when nothing covers it.
QWidget* CoveredBy(const QWidget& widget);

// Where the keyboard focus goes in the game's window, whatever shows it (the window itself or the
// enlarging screen), so that it is always where the player can see it:
//  - Tab and Shift+Tab run round the window's tab order and wrap at its ends, passing over a
//    control that another one covers, as a click would;
//  - a control shown over the one that has the focus takes the focus;
//  - while the focus is on a control beyond the window's edge (the record reset), the focus marker
//    stands at that edge with the control's name;
//  - the record entry takes the focus into its name field when it opens, gives it back there
//    after its buttons' dialogs, and gives it to the restart button when it closes, so that no
//    key meant for it lands on a control the player cannot see.
class KeyboardFocus : public QObject {
 public:
  explicit KeyboardFocus(TForm1& game);
  ~KeyboardFocus() override;
  KeyboardFocus(const KeyboardFocus&) = delete;
  KeyboardFocus& operator=(const KeyboardFocus&) = delete;

  // The control that Tab (forward) or Shift+Tab leads to from the game's current focus.
  QWidget* nextControl(bool forward) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool takesTabFocus(const QWidget& widget) const;
  // Moves the focus off a control that has just been covered.
  void uncoverFocus();
  // Moves the focus off a control that is being hidden.
  void passFocusOn(const QWidget& hidden);
  void showWhereFocusIs();

  TForm1& game_;
};
