// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <string>

#include "game/game.h"
#include "game/path_text.h"
#include "game/sound_failure.h"

void Game::play_wav(const std::string& fileName) {
  if (sound_ == nullptr) return;
  // A cue that cannot sound is silence and the event is still told.
  trySound([&] {
    cur_wave_ = sound_->LoadWave(path_of("\\dat\\" + fileName).string());
    sound_->Play(cur_wave_);
  });
}

void Game::trySound(const std::function<void()>& step) {
  try {
    step();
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
