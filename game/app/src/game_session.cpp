// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/game_session.h"

#include <QTimer>
#include <exception>
#include <utility>

#include "game/game_error.h"

GameSession::GameSession(TForm1& window, GameFolders folders, GameServices services, const Catalogue& language)
    : window_(window),
      language_(language),
      services_(std::move(services)),
      game_(state_, window, services_.sound.get(), *services_.random, *services_.waiter, std::move(folders),
            language) {
  // The connections take connections_ as their context object, so Qt drops each one when
  // connections_ is destroyed. After that, a click or a tick no longer reaches run or game_.
  auto on = [this](QAbstractButton& button, void (Game::*handler)()) {
    QObject::connect(&button, &QAbstractButton::clicked, &connections_, [this, handler] { run(handler); });
  };
  on(window_.button(Control::bouken_b), &Game::bouken_bClick);
  on(window_.button(Control::Button1), &Game::Button1Click);
  on(window_.button(Control::magic_b), &Game::magic_bClick);
  on(window_.button(Control::shop_b), &Game::shop_bClick);
  on(window_.button(Control::tokkun_b), &Game::tokkun_bClick);
  on(window_.button(Control::BitBtn1), &Game::BitBtn1Click);
  on(window_.recordOkButton(), &Game::Button2Click);
  on(window_.tipsButton(), &Game::Button3Click);
  auto tick = [this](GameTimer timer, void (Game::*handler)()) {
    QObject::connect(window_.timer(timer), &QTimer::timeout, &connections_, [this, handler] { run(handler); });
  };
  tick(GameTimer::Timer1, &Game::Timer1Timer);
  tick(GameTimer::Timer2, &Game::Timer2Timer);
  tick(GameTimer::Timer3, &Game::Timer3Timer);
  // FormCreate runs only after every button and timer is connected, and it goes through run, so
  // its failures show in the same dialog as any handler's.
  run(&Game::FormCreate);
}

GameSession::~GameSession() {
  // All three timers are switched off before FormDestroy, so no Timer handler is started for a
  // game that is being torn down.
  for (GameTimer timer : {GameTimer::Timer1, GameTimer::Timer2, GameTimer::Timer3})
    window_.setTimerEnabled(timer, false);
  // Only std::exception is caught here; a failure in FormDestroy is dropped and the destructor
  // ends normally.
  try {
    game_.FormDestroy();
  } catch (const std::exception&) {
    // Nothing can be shown any more; shutdown goes on.
  }
}

// Each connected handler is called through here. A GameError shows its text and its details in the
// session's language, and any other std::exception shows its what() text. afterHandler_ then runs
// whether the handler returned or failed with one of these two.
void GameSession::run(void (Game::*handler)()) {
  try {
    (game_.*handler)();
  } catch (const GameError& error) {
    window_.showError(error.shownIn(language_), error.aboutIn(language_));
  } catch (const std::exception& error) {
    // Not one of the game's own failures, but the program still goes on after the dialog.
    window_.showError(error.what());
  }
  if (afterHandler_) afterHandler_();
}
