// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

#include "game/display/game_screen.h"
#include "game/options/player_options.h"
#include "game/window/main_window.h"
#include "game/window/stage.h"

// How the game's window is put on the desktop: as it is (scale 1, in a window), or through a
// screen that enlarges it (a larger scale, full screen, or a Wayland session, where the compositor
// may impose a size on any window). F11 toggles full screen while playing. The game's state and
// timers are untouched by any of this.
class GameDisplay : public QObject, public Stage {
 public:
  // game: the game's window, without a parent; it is shown on this display (TForm1::showOn) for
  // as long as the display lives. remember: called with the new options whenever the player
  // changes them here (F11).
  GameDisplay(TForm1& game, const PlayerOptions& options, std::function<void(const PlayerOptions&)> remember);
  ~GameDisplay() override;
  GameDisplay(const GameDisplay&) = delete;
  GameDisplay& operator=(const GameDisplay&) = delete;

  void show();
  void toggleFullScreen();
  // The window at another scale (1 to kLargestScale), at once in a window, or when full screen ends.
  void setScale(int scale);

  // The window on the desktop: the game itself, or the screen that enlarges it.
  QWidget& window() const override;
  void paintChangesNow() override;
  // Null while the game is shown as it is.
  GameScreen* screen() const { return screen_.get(); }
  int scale() const { return screen_ ? screen_->scale() : 1; }
  const PlayerOptions& options() const { return options_; }

  // The largest whole scale at which the game fits into `area` (at least 1).
  static int FittingScale(QSize game, QSize area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void useScreen();
  void showWindowed();
  void showFullScreen();
  void returnToWindowedPlace();

  TForm1& game_;
  PlayerOptions options_;
  std::function<void(const PlayerOptions&)> remember_;
  std::unique_ptr<GameScreen> screen_;
  // Where the window's client area was before full screen, to return there.
  std::optional<QPoint> windowedAt_;
  // The window has arrived where F11 last sent it (or the window manager had its time).
  bool arrived_ = true;
  const bool wayland_;
};
