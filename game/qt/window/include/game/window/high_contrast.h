// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;
class TForm1;

// For players with low vision: a solid backing behind the day and map lines over the picture and
// behind the score lines, so that their texts stand out at least 4.5 : 1, and a focus ring two
// pixels wide. Call once, before the window is shown.
void UseHighContrast(TForm1& game);

// The same for a window of the game's own opened over it: dark text on white and the wide focus
// ring on its buttons.
void UseHighContrastBox(QWidget& box);
