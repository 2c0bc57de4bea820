// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

class TForm1;

// For players with low vision: a solid backing behind the day and map lines over the picture and
// behind the score lines, so that their texts stand out at least 4.5 : 1, and a focus ring two
// pixels wide. Call once, before the window is shown.
void UseHighContrast(TForm1& game);
