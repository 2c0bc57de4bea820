// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

constexpr int kLargestScale = 6;

// How the player chose to see and play the game: the window's size and look, the title's black
// frames, the language and the shortcut keys. None of it changes a draw, a number, a timing or a
// stored value; the language changes only the words. Each field has its row in the options table
// (game/app/option_table.cpp), which reads and writes it.
struct PlayerOptions {
  int scale = 1;            // 1 to kLargestScale: every pixel of the window shown as a scale x scale square
  bool fullscreen = false;  // the largest whole scale that fits the screen, centred on black
  bool calmTitle = false;   // the title picture shakes without the black frames between
  bool highContrast = false;  // backings behind the lines over the picture, a wide focus ring
  bool shortcutKeys = false;  // letter keys for the main actions and a pause key
  std::string language = "ja";  // the original, or a shipped translation by its code
};
