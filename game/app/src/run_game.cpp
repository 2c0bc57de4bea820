// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/run_game.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <iostream>
#include <memory>

#include "game/app/game_session.h"
#include "game/app/gamepad_input.h"
#include "game/app/playing_services.h"
#include "game/display/game_display.h"
#include "game/display/scale_that_fits.h"
#include "game/input/game_keys.h"
#include "game/input/key_help.h"
#include "game/input/name_picker.h"
#include "game/notices/accessibility_requests.h"
#include "game/shipped_languages.h"
#include "game/widgets/game_accessibility.h"
#include "game/window/game_announcer.h"
#include "game/window/game_icon.h"
#include "game/window/high_contrast.h"
#include "game/window/keyboard_focus.h"
#include "game/window/main_window.h"
#include "wavemix/wave_out_sdl.h"

int RunGame(GameFolders folders, const std::filesystem::path& mixerSettings, const PlayerOptions& options,
            const std::function<void(const PlayerOptions&)>& remember) {
  const Catalogue& language = *ShippedCatalogue(options.language);
  InstallGameAccessibility(language);
  WatchForAccessibilityRequests();
  TForm1 Form1(folders.data, language);
  Form1.setCalmTitle(options.calmTitle);
  // The device reads its buffer size from the same file as the mixer.
  auto device = std::make_unique<wavemix::SdlWaveOutBackend>(
      mixerSettings.string(), wavemix::SoundLevel{options.volume, options.mute});
  GameSession session(Form1, std::move(folders),
                      PlayingServices(std::move(device), mixerSettings, options.messageSpeed), language);
  if (options.highContrast) UseHighContrast(Form1);
  PlayerOptions shown = options;
  if (QScreen* screen = Form1.screen())
    shown.scale = ScaleThatFits(options.scale, Form1.size(), screen->availableGeometry().size(), std::cerr);
  // A scale lowered to fit this screen is not the player's choice: the one asked for is kept.
  auto keepAskedScale = [&](PlayerOptions changed) {
    changed.scale = options.scale;
    if (remember) remember(changed);
  };
  GameDisplay display(Form1, shown, keepAskedScale);
  KeyboardFocus focus(Form1);
  GameAnnouncer announcer(Form1);
  session.setAfterHandler([&announcer] { announcer.handlerFinished(); });
  KeyHelp help(Form1, options.highContrast);
  NamePicker names(Form1, options.highContrast);
  std::unique_ptr<GameKeys> keys;
  if (options.shortcutKeys)
    keys = std::make_unique<GameKeys>(Form1, [&announcer](const QString& text) { announcer.announce(text); });
  display.show();
  // What the first frame does not need comes once the window is up: the icon (six pictures to
  // decode for the window's icon property) and the controllers (SDL's game-controller subsystem
  // scans the input devices and reads its table of known pads).
  std::unique_ptr<GamepadInput> gamepad;
  QTimer::singleShot(0, &Form1, [&gamepad, &Form1, &help, &names, confirm = options.padConfirm] {
    QApplication::setWindowIcon(LoadGameIcon(ExecutableFolder()));
    gamepad = std::make_unique<GamepadInput>(Form1, &help, confirm, &names);
  });
  const int status = QApplication::exec();
  session.setAfterHandler(nullptr);
  return status;
}
