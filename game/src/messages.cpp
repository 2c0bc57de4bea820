// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <cstdint>
#include <string>
#include <string_view>

#include "game/cp932.h"
#include "game/game.h"
#include "game/path_text.h"
#include "game/sound_failure.h"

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

void Game::play_wav(const std::string& fileName) {
  if (sound_ == nullptr) return;
  // A cue that cannot sound is silence and the event is still told.
  try {
    cur_wave_ = sound_->LoadWave(path_of("\\dat\\" + fileName).string());
    sound_->Play(cur_wave_);
  } catch (const SoundFailure& error) {
    reportSoundFailure(error.what());
  } catch (const GameError& error) {
    reportSoundFailure(error.what());
  }
}

void Game::reportSoundFailure(const char* message) {
  // The message may name a file, whose name may hold anything: escaped for the terminal.
  if (reportedSoundFailures_.insert(message).second) ReportSoundFailure(TerminalText(message));
}

void Game::show_picture(std::string_view literal) { view_.loadPicture(Control::cg, path_of(literal)); }
