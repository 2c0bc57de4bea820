// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <string>
#include <string_view>

#include "game/cp932.h"
#include "game/game.h"

namespace {

constexpr int kFrameMilliseconds = 20;
constexpr int kClosingPauseMilliseconds = 400;

// The first `length` bytes of the message, less a first byte of a double-byte character whose
// second byte is not yet shown.
std::string ShownPart(const std::string& message, size_t length) {
  if (length >= message.size()) return message;
  return message.substr(0, WholeCharactersLength(std::string_view(message).substr(0, length)));
}

}  // namespace

void Game::moji_print(const std::string& message) {
  const int64_t length = static_cast<int64_t>(message.size());
  // Two bytes per step counted from the first byte, whatever the characters: one-byte
  // characters shift the pairing, by design.
  while (length + 1 >= 2 * int64_t{state_.moji_pos}) {
    view_.setText(Control::moji_l, ShownPart(message, static_cast<size_t>(2 * int64_t{state_.moji_pos})));
    ++state_.moji_pos;
    view_.repaintNow();
    waiter_.wait(kFrameMilliseconds);
  }
  state_.moji_pos = 0;
  waiter_.wait(kClosingPauseMilliseconds);
}
