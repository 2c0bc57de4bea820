// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "game/app/game_services.h"
#include "game/app/game_session.h"
#include "game/window/main_window.h"

// What the game runs with in these tests: the game's own, with the mixer on a wave output in
// memory (no sound device; nothing it is given finishes playing).
GameServices TestServices();

// The main window with a game played in it on the test services, put together as the program
// does: the session starts once the window is whole, and ends while it still is.
class GameInWindow : public TForm1 {
 public:
  explicit GameInWindow(const std::filesystem::path& folder, const Catalogue& language = Catalogue::Japanese())
      : TForm1(folder, language), session_(*this, folder, TestServices(), language) {}

  GameState& state() { return session_.state(); }
  GameSession& session() { return session_; }

 private:
  GameSession session_;
};
