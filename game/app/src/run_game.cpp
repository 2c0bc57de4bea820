// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/run_game.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "game/app/game_session.h"
#include "game/app/game_settings.h"
#include "game/app/gamepad_input.h"
#include "game/app/playing_services.h"
#include "game/display/game_display.h"
#include "game/display/scale_that_fits.h"
#include "game/error_line.h"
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
  // The language spoken: one catalogue that all the game reads, whose texts change when the player
  // chooses another language. It outlives the window, for the accessibility layer.
  static Catalogue language;
  language = *ShippedCatalogue(options.language);
  InstallGameAccessibility(language);
  WatchForAccessibilityRequests();
  TForm1 Form1(folders.data, language);
  Form1.setCalmTitle(options.calmTitle);
  // What the player has chosen, for this run and in zeru.conf; the session's waiter reads it.
  PlayerOptions chosen = options;
  // The device reads its buffer size from the same file as the mixer.
  auto device = std::make_unique<wavemix::SdlWaveOutBackend>(
      mixerSettings.string(), wavemix::SoundLevel{options.volume, options.mute});
  wavemix::SdlWaveOutBackend& output = *device;
  GameServices services = PlayingServices(std::move(device), mixerSettings, options.messageSpeed);
  MessageSpeedWaiter& messageSpeed = *services.messageSpeed;
  GameSession session(Form1, std::move(folders), std::move(services), language);
  UseHighContrast(Form1, options.highContrast);
  // A scale lowered to fit this screen is not the player's choice: the one asked for is kept.
  auto fitting = [&Form1](int scale) {
    QScreen* screen = Form1.screen();
    return screen ? ScaleThatFits(scale, Form1.size(), screen->availableGeometry().size(), WriteErrorLine)
                  : scale;
  };
  PlayerOptions shown = options;
  shown.scale = fitting(options.scale);
  GameDisplay display(Form1, shown, [&](const PlayerOptions& changed) {
    chosen.fullscreen = changed.fullscreen;  // F11
    if (remember) remember(chosen);
  });
  KeyboardFocus focus(Form1);
  GameAnnouncer announcer(Form1);
  session.setAfterHandler([&announcer] { announcer.handlerFinished(); });
  KeyHelp help(Form1);
  NamePicker names(Form1);
  std::unique_ptr<GameKeys> keys;
  auto useShortcutKeys = [&](bool on) {
    if (!on) keys.reset();
    if (on && !keys)
      keys =
          std::make_unique<GameKeys>(Form1, [&announcer](const QString& text) { announcer.announce(text); });
  };
  useShortcutKeys(options.shortcutKeys);
  std::unique_ptr<GamepadInput> gamepad;
  // Each change in the settings window at once.
  GameSettings settings(
      Form1, help, [&chosen] { return chosen; },
      [&](const PlayerOptions& changed) {
        if (changed.language != chosen.language) {
          language = *ShippedCatalogue(changed.language);
          Form1.languageChanged();
          session.languageChanged();
        }
        UseHighContrast(Form1, changed.highContrast);
        if (changed.scale != chosen.scale) display.setScale(fitting(changed.scale));
        if (changed.fullscreen != display.options().fullscreen) display.toggleFullScreen();
        Form1.setCalmTitle(changed.calmTitle);
        useShortcutKeys(changed.shortcutKeys);
        messageSpeed.setPercent(changed.messageSpeed);
        output.setLevel({changed.volume, changed.mute});
        if (gamepad) gamepad->setConfirm(changed.padConfirm);
        chosen = changed;
        if (remember) remember(chosen);
      });
  display.show();
  // What the first frame does not need comes once the window is up: the icon (six pictures to
  // decode for the window's icon property) and the controllers (SDL's game-controller subsystem
  // scans the input devices and reads its table of known pads).
  QTimer::singleShot(0, &Form1, [&gamepad, &Form1, &settings, &names, &chosen] {
    QApplication::setWindowIcon(LoadGameIcon(ExecutableFolder()));
    gamepad = std::make_unique<GamepadInput>(
        Form1, [&settings] { settings.open(); }, chosen.padConfirm, &names);
  });
  const int status = QApplication::exec();
  session.setAfterHandler(nullptr);
  return status;
}
