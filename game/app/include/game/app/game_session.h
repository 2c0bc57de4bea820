// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <functional>

#include "game/app/game_services.h"
#include "game/catalogue.h"
#include "game/game.h"
#include "game/game_state.h"
#include "game/window/main_window.h"

// One game played in the main window: the game state and the rules on the services they run with,
// the rules' handlers wired to the window's buttons and timers. Creating it runs FormCreate;
// destroying it stops the timers and runs FormDestroy. The window outlives the session.
class GameSession {
 public:
  // folders: where dat/ and cg/ and the record are; language: the one the game speaks.
  GameSession(TForm1& window, GameFolders folders, GameServices services,
              const Catalogue& language = Catalogue::Japanese());
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  GameState& state() { return state_; }
  // The catalogue the session was made with now holds another language; see Game::languageChanged.
  void languageChanged() { run(&Game::languageChanged); }
  // Called each time a handler of the rules has returned.
  void setAfterHandler(std::function<void()> after) { afterHandler_ = std::move(after); }

 private:
  // Runs a handler of the rules. A GameError ends it with an error dialog and the program goes on.
  void run(void (Game::*handler)());

  TForm1& window_;
  const Catalogue& language_;
  GameServices services_;
  GameState state_;
  Game game_;
  std::function<void()> afterHandler_;
  // The connections to the window's buttons and timers end with it.
  QObject connections_;
};
