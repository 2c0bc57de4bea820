// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "game/keys/key_table.h"
#include "game/options/player_options.h"

class KeyHelp;
class TForm1;

// Acts on the window as a click on the button that `pressed` stands for would, at this moment:
// - while a modal box is open: South presses its default button (はい in the restart question, OK
//   in a message or error box) and East presses いいえ in the restart question; the window's own
//   buttons take nothing, as they take no click;
// - while a window of the game's own is open over it (the settings, the key list): East or Back
//   closes it;
// - otherwise South presses 冒険, West 魔法で回復, North whichever of the shop and the training
//   lies on top at their shared place, Start the restart, and Back calls `back` (when there is
//   none, Back does nothing).
// A disabled or hidden button ignores the press, as it ignores a click. With `confirm` East, East
// and South swap these roles.
void PressPadButton(const TForm1& window, PadButton pressed, const std::function<void()>& back = {},
                    PadConfirm confirm = PadConfirm::South);
