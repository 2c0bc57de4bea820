// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/pad_buttons.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>

#include "game/input/name_picker.h"
#include "game/input/name_picker_window.h"
#include "game/widgets/dialogs.h"
#include "game/window/main_window.h"

namespace {

// Returns the address of the window's button for that control.
QAbstractButton* Button(const TForm1& window, Control control) { return &window.button(control); }

// Visibility is judged relative to the game's window, so a hidden ancestor inside it hides the
// button, while the game window's own state does not.
bool Shown(const TForm1& window, const QWidget* widget) { return widget->isVisibleTo(&window); }

// Of two buttons at one place, the one a click there reaches: the shown one that lies higher in
// their parent's stacking order (the later child), or none when both are hidden.
QAbstractButton* OnTop(const TForm1& window, QAbstractButton* a, QAbstractButton* b) {
  if (!Shown(window, a)) return Shown(window, b) ? b : nullptr;
  if (!Shown(window, b)) return a;
  const QObjectList& stack = a->parentWidget()->children();
  // The later child in the shared parent's list is stacked above the other. Both buttons are taken
  // to share one parent.
  return stack.indexOf(a) > stack.indexOf(b) ? a : b;
}

// East, Back and the D-pad map to no window button. Back is handled by the caller through `back`.
QAbstractButton* WindowButton(const TForm1& window, PadButton pressed) {
  switch (pressed) {
    case PadButton::South:
      return Button(window, Control::bouken_b);
    case PadButton::West:
      return Button(window, Control::magic_b);
    case PadButton::North:
      return OnTop(window, Button(window, Control::shop_b), Button(window, Control::tokkun_b));
    case PadButton::Start:
      return Button(window, Control::Button1);
    case PadButton::East:
    case PadButton::Back:
    case PadButton::Up:
    case PadButton::Down:
    case PadButton::Left:
    case PadButton::Right:
      return nullptr;
  }
  return nullptr;
}

// Only message boxes get a button here. South gives the default button, which may be null. East
// gives the no button of a ConfirmationDialog. Anything else gives null.
QAbstractButton* BoxButton(QWidget* modal, PadButton pressed) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr) return nullptr;
  if (pressed == PadButton::South) return box->defaultButton();
  if (pressed == PadButton::East) {
    if (auto* question = dynamic_cast<ConfirmationDialog*>(box)) return question->noButton();
  }
  return nullptr;
}

// The button whose role `pressed` plays: with East confirming, South plays East's and East South's.
PadButton InRole(PadButton pressed, PadConfirm confirm) {
  if (confirm == PadConfirm::South) return pressed;
  if (pressed == PadButton::South) return PadButton::East;
  if (pressed == PadButton::East) return PadButton::South;
  return pressed;
}

// A key as the player's keyboard would send it to the control with the focus.
void SendKey(QWidget& to, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(&to, &press);
  QApplication::sendEvent(&to, &release);
}

}  // namespace

// Does nothing when no widget in the window has the focus.
void NavigateByPad(QDialog& window, PadButton pressed) {
  QWidget* focus = window.focusWidget();
  if (focus == nullptr) return;
  auto* box = qobject_cast<QCheckBox*>(focus);
  switch (pressed) {
    case PadButton::Up:
      // Shift travels with Backtab, as it does from a keyboard for Shift+Tab.
      SendKey(*focus, Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case PadButton::Down:
      SendKey(*focus, Qt::Key_Tab);
      break;
    // Left is less, off or the choice before; Right more, on or the next.
    case PadButton::Left:
    case PadButton::Right: {
      const bool more = pressed == PadButton::Right;
      auto* choice = qobject_cast<QAbstractButton*>(focus);
      if (box != nullptr) {
        // The box is set rather than toggled, so Right on a checked box keeps it checked.
        box->setChecked(more);
      } else if (qobject_cast<QAbstractSpinBox*>(focus) != nullptr) {
        SendKey(*focus, more ? Qt::Key_Up : Qt::Key_Down);
      } else if (choice != nullptr && choice->group() != nullptr) {
        const QList<QAbstractButton*> choices = choice->group()->buttons();
        const qsizetype next = choices.indexOf(choice) + (more ? 1 : -1);
        if (next >= 0 && next < choices.size()) {
          choices[next]->setFocus(Qt::OtherFocusReason);
          choices[next]->click();
        }
      }
      break;
    }
    case PadButton::South:
      if (auto* button = qobject_cast<QAbstractButton*>(focus)) button->click();
      break;
    default:
      break;
  }
}

// The role swap comes first, so every later branch sees the role. The picker is tested before
// other dialogs because it is also a QDialog. Message boxes are excluded from the own-dialog
// branch and go to BoxButton.
void PressPadButton(const TForm1& window, PadButton pressed, const std::function<void()>& back,
                    PadConfirm confirm, NamePicker* names) {
  pressed = InRole(pressed, confirm);
  QAbstractButton* target = nullptr;
  QWidget* modal = QApplication::activeModalWidget();
  if (auto* picker = qobject_cast<NamePickerWindow*>(modal)) {
    picker->press(pressed);
    return;
  }
  if (auto* own = qobject_cast<QDialog*>(modal);
      own != nullptr && qobject_cast<QMessageBox*>(modal) == nullptr) {
    if (pressed == PadButton::East || pressed == PadButton::Back) {
      own->reject();
    } else {
      NavigateByPad(*own, pressed);
    }
    return;
  }
  if (modal != nullptr) {
    target = BoxButton(modal, pressed);
  } else {
    // WindowButton gives null for Back, so calling `back` is Back's only effect.
    if (pressed == PadButton::Back && back) back();
    target = WindowButton(window, pressed);
    if (target != nullptr && !Shown(window, target)) target = nullptr;
    // For example, South while 冒険 is hidden or disabled, with the record entry open, opens the
    // picker instead. Back with a `back` counts as doing something.
    const bool doesNothing = (target == nullptr || !target->isEnabled()) && !(pressed == PadButton::Back && back);
    if (doesNothing && names != nullptr && window.isVisible(Control::entry_box)) names->open();
  }
  // click() itself does nothing on a disabled button.
  if (target != nullptr) target->click();
}
