// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/pad_buttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include "game/input/key_help.h"
#include "game/input/key_help_window.h"
#include "game/input/name_picker.h"
#include "game/input/name_picker_window.h"
#include "game/widgets/dialogs.h"
#include "game/window/main_window.h"

namespace {

QAbstractButton* Button(const TForm1& window, Control control) { return &window.button(control); }

bool Shown(const TForm1& window, const QWidget* widget) { return widget->isVisibleTo(&window); }

// Of two buttons at one place, the one a click there reaches: the shown one that lies higher in
// their parent's stacking order (the later child), or none when both are hidden.
QAbstractButton* OnTop(const TForm1& window, QAbstractButton* a, QAbstractButton* b) {
  if (!Shown(window, a)) return Shown(window, b) ? b : nullptr;
  if (!Shown(window, b)) return a;
  const QObjectList& stack = a->parentWidget()->children();
  return stack.indexOf(a) > stack.indexOf(b) ? a : b;
}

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

}  // namespace

void PressPadButton(const TForm1& window, PadButton pressed, KeyHelp* help, PadConfirm confirm,
                    NamePicker* names) {
  pressed = InRole(pressed, confirm);
  QAbstractButton* target = nullptr;
  if (auto* list = qobject_cast<KeyHelpWindow*>(QApplication::activeModalWidget())) {
    if (pressed == PadButton::East || pressed == PadButton::Back) list->reject();
    return;
  }
  if (auto* picker = qobject_cast<NamePickerWindow*>(QApplication::activeModalWidget())) {
    picker->press(pressed);
    return;
  }
  if (QWidget* modal = QApplication::activeModalWidget()) {
    target = BoxButton(modal, pressed);
  } else {
    if (pressed == PadButton::Back && help != nullptr) help->open();
    target = WindowButton(window, pressed);
    if (target != nullptr && !Shown(window, target)) target = nullptr;
    const bool doesNothing = (target == nullptr || !target->isEnabled()) &&
                             !(pressed == PadButton::Back && help != nullptr);
    if (doesNothing && names != nullptr && window.isVisible(Control::entry_box)) names->open();
  }
  // click() itself does nothing on a disabled button.
  if (target != nullptr) target->click();
}
