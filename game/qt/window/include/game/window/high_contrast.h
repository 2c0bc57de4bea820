// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;
class TForm1;

// For players with low vision: a solid backing behind the day and map lines over the picture and
// behind the score lines, so that their texts stand out at least 4.5 : 1, and a focus ring two
// pixels wide. Taken back with `on` false, at any time, leaving the window as it was made.
void UseHighContrast(TForm1& game, bool on = true);
// Whether the game is in high contrast now; the windows opened over it follow.
bool UsesHighContrast(const TForm1& game);

// The same for a window of the game's own opened over it: dark text on white and the wide focus
// ring on its buttons.
void UseHighContrastBox(QWidget& box);
