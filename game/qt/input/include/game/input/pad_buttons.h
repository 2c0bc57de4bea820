// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "game/keys/key_table.h"
#include "game/options/player_options.h"

class QDialog;
class NamePicker;
class TForm1;

// Acts on the window as a click on the button that `pressed` stands for would, at this moment:
// - while a modal box is open: South presses its default button (はい in the restart question, OK
//   in a message or error box) and East presses いいえ in the restart question; the window's own
//   buttons take nothing, as they take no click;
// - while the letter picker is open: it takes the press (NamePickerWindow::press);
// - while another window of the game's own is open over it (the settings, the key list): East or
//   Back closes it, and the D-pad and South work its controls (NavigateByPad);
// - otherwise South presses 冒険, West 魔法で回復, North whichever of the shop and the training
//   lies on top at their shared place, Start the restart, and Back calls `back` (when there is
//   none, Back does nothing).
// A disabled or hidden button ignores the press, as it ignores a click. While the record entry is
// open, a press that would do nothing opens the letter picker of `names` (when there is one): a
// pad player has no other way to spell the name. With `confirm` East, East and South swap these
// roles.
// Works the controls of a window of the game's own by pad, as the keyboard does: Up and Down move
// the focus (Shift+Tab, Tab); Left and Right turn a box off or on, step a number down or up, or
// move among a setting's choices; South presses the button with the focus.
void NavigateByPad(QDialog& window, PadButton pressed);

void PressPadButton(const TForm1& window, PadButton pressed, const std::function<void()>& back = {},
                    PadConfirm confirm = PadConfirm::South, NamePicker* names = nullptr);
