// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

constexpr int kLargestScale = 6;

// The lower face button of a game controller that confirms (冒険, a box's default button); the
// other one cancels.
enum class PadConfirm { South, East };

// How the player chose to see, hear and play the game: the window's size and look, the title's
// black frames, the language, the shortcut keys, the sound level, the typing speed of messages and
// the pad's confirm button. None of it changes a draw, a number or a stored value; the language
// changes only the words, the message speed only how long a message takes to type. Each field has its row in the options table
// (game/app/option_table.cpp), which reads and writes it.
struct PlayerOptions {
  int scale = 1;            // 1 to kLargestScale: every pixel of the window shown as a scale x scale square
  bool fullscreen = false;  // the largest whole scale that fits the screen, centred on black
  bool calmTitle = false;   // the title picture shakes without the black frames between
  bool highContrast = false;  // backings behind the lines over the picture, a wide focus ring
  bool shortcutKeys = false;  // letter keys for the main actions and a pause key
  std::string language = "ja";  // the original, or a shipped translation by its code
  int messageSpeed = 100;       // percent of the original typing speed: 200 types twice as fast
  int volume = 100;             // percent of the mixed sound's amplitude, 0 to 100
  bool mute = false;            // silence, whatever the volume
  PadConfirm padConfirm = PadConfirm::South;
};
