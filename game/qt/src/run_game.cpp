// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/run_game.h"

#include <QApplication>

#include "game/qt/game_display.h"
#include "game/qt/game_icon.h"
#include "game/qt/gamepad_input.h"
#include "game/qt/main_window.h"

int RunGame(GameFolders folders, const DisplayOptions& options, const Catalogue& texts,
            const std::function<void(const DisplayOptions&)>& remember) {
  QApplication::setWindowIcon(LoadGameIcon(ExecutableFolder()));
  TForm1 Form1(std::move(folders), texts);
  Form1.setCalmTitle(options.calmTitle);
  GameDisplay display(Form1, options, remember);
  GamepadInput gamepad(Form1);
  display.show();
  return QApplication::exec();
}
