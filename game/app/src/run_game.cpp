// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/run_game.h"

#include <QApplication>
#include <memory>

#include "game/app/gamepad_input.h"
#include "game/app/playing_services.h"
#include "game/display/game_display.h"
#include "game/shipped_languages.h"
#include "game/window/game_icon.h"
#include "game/window/main_window.h"
#include "wavemix/wave_out_sdl.h"

int RunGame(GameFolders folders, const std::filesystem::path& mixerSettings, const PlayerOptions& options,
            const std::function<void(const PlayerOptions&)>& remember) {
  QApplication::setWindowIcon(LoadGameIcon(ExecutableFolder()));
  // The device reads its buffer size from the same file as the mixer.
  TForm1 Form1(
      std::move(folders),
      PlayingServices(std::make_unique<wavemix::SdlWaveOutBackend>(mixerSettings.string()), mixerSettings),
      *ShippedCatalogue(options.language));
  Form1.setCalmTitle(options.calmTitle);
  GameDisplay display(Form1, options, remember);
  GamepadInput gamepad(Form1);
  display.show();
  return QApplication::exec();
}
