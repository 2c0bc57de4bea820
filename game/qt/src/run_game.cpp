// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/run_game.h"

#include <QApplication>
#include <QScreen>
#include <iostream>

#include "game/qt/accessibility_requests.h"
#include "game/qt/game_accessibility.h"
#include "game/qt/game_announcer.h"
#include "game/qt/game_display.h"
#include "game/qt/game_icon.h"
#include "game/qt/game_keys.h"
#include "game/qt/gamepad_input.h"
#include "game/qt/high_contrast.h"
#include "game/qt/keyboard_focus.h"
#include "game/qt/layout_label.h"
#include "game/qt/main_window.h"
#include "game/qt/scale_that_fits.h"

// Builds the game window and the helpers that work on it, shows it, and runs Qt's event loop,
// returning that loop's exit status. `remember` receives the display options the player changes
// and may be empty.
int RunGame(GameFolders folders, const DisplayOptions& options,
            const std::function<void(const DisplayOptions&)>& remember) {
  QApplication::setWindowIcon(LoadGameIcon(ExecutableFolder()));
  InstallGameAccessibility();
  WatchForAccessibilityRequests();
  TForm1 Form1(std::move(folders));
  Form1.setCalmTitle(options.calmTitle);
  if (options.highContrast) UseHighContrast(Form1);
  DisplayOptions shown = options;
  // With no screen the asked-for scale is shown as it is; otherwise ScaleThatFits may lower it to
  // fit the screen's available area, with std::cerr as its output stream.
  if (QScreen* screen = Form1.screen())
    shown.scale = ScaleThatFits(options.scale, Form1.size(), screen->availableGeometry().size(), std::cerr);
  // A scale lowered to fit this screen is not the player's choice: the one asked for is kept.
  auto keepAskedScale = [&](DisplayOptions changed) {
    changed.scale = options.scale;
    if (remember) remember(changed);
  };
  // The display shows the possibly lowered scale, but reports changes through keepAskedScale, so
  // the saved scale stays the one the player chose.
  GameDisplay display(Form1, shown, keepAskedScale);
  GamepadInput gamepad(Form1);
  KeyboardFocus focus(Form1, *Form1.control(Control::entry_box), *Form1.control(Control::entry_l),
                      *Form1.control(Control::Button1));
  GameAnnouncer announcer(Form1, *static_cast<LayoutLabel*>(Form1.control(Control::moji_l)),
                          *Form1.control(Control::entry_box),
                          {Form1.findChild<LayoutLabel*>("Label10"), Form1.findChild<LayoutLabel*>("Label12")});
  Form1.setAfterHandler([&announcer] { announcer.handlerFinished(); });
  // Declared after the announcer, so it is destroyed before the announcer its callback uses.
  GameKeys keys(Form1, [&announcer](const QString& text) { announcer.announce(text); });
  display.show();
  const int status = QApplication::exec();
  // The handler holds the announcer by reference, and Form1 outlives the announcer, so the handler
  // is cleared before the locals are destroyed in reverse order.
  Form1.setAfterHandler(nullptr);
  return status;
}
