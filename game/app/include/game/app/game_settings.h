// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <string_view>

#include "game/app/settings_window.h"
#include "game/input/key_help.h"
#include "game/input/stopped_days.h"

class TForm1;

// The settings window over the game: F2 on the game's window, the pad's Back (through open()) and
// the menu of a right click on the game open it; the menu also offers the list of keys. While it
// is open the days and the refresh stand still, as in a pause, and the game takes no click;
// closed, the game goes on as it was.
class GameSettings : public QObject {
 public:
  // current: the options as the player has them now. apply: takes each change at once.
  GameSettings(TForm1& game, KeyHelp& keys, std::function<PlayerOptions()> current,
               std::function<void(const PlayerOptions&)> apply);
  ~GameSettings() override;
  GameSettings(const GameSettings&) = delete;
  GameSettings& operator=(const GameSettings&) = delete;

  // Opens the window, when it is not open already.
  void open();
  // The open window; null while it is closed.
  SettingsWindow* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showMenu();
  // Builds the open window anew in the game's language and contrast, with the focus on that row.
  void rebuild(std::string_view key);

  TForm1& game_;
  KeyHelp& keys_;
  std::function<PlayerOptions()> current_;
  std::function<void(const PlayerOptions&)> apply_;
  StoppedDays days_;
  QPointer<SettingsWindow> window_;
};
