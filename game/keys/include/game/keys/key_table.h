// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string_view>

// The buttons of a game controller that the game uses, named by their place on the pad: South is
// A on one layout and the cross on another. Up, Down, Left and Right are the D-pad's.
enum class PadButton { South, East, West, North, Start, Back, Up, Down, Left, Right };

// One key or pad button the game answers to. The texts that the player reads in the game's
// language (`shown`, `when`, `does`) are original Japanese texts, to be looked up in a Catalogue.
struct KeyRow {
  // The key as the keyboard and the documentation name it ("F1", "A", "Enter"), or the pad
  // button as the documentation names it ("Gamepad south").
  std::string_view key;
  // The pad button, for a pad row.
  std::optional<PadButton> pad;
  // The key's name for the player: empty when `key` is the same in every language.
  std::string_view shown;
  // When it works; empty when it works at any moment while playing.
  std::string_view when;
  std::string_view does;
  // A shortcut key: works only with the shortcut keys on, and acts as this pad button does.
  std::optional<PadButton> sameAsPad;
};

// Every key and pad button, keyboard first, then the pad.
std::span<const KeyRow> KeyRows();

// The row of a pad button; null for a button the game does not use. The D-pad's four directions
// share one row.
const KeyRow* PadRow(PadButton button);
