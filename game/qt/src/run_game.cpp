// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/run_game.h"

#include <QApplication>

#include "game/qt/gamepad_input.h"
#include "game/qt/main_window.h"

int RunGame(GameFolders folders, const DisplayOptions& /*options*/,
            const std::function<void(const DisplayOptions&)>& /*remember*/) {
  TForm1 Form1(std::move(folders));
  GamepadInput gamepad(Form1);
  Form1.show();
  return QApplication::exec();
}
