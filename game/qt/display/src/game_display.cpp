// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/display/game_display.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// How long the window manager has to bring a window back from full screen.
constexpr int kArrivalMilliseconds = 2000;

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void CentreOnItsScreen(QWidget& window) {
  if (QScreen* screen = window.screen())
    window.move(screen->availableGeometry().center() - window.rect().center());
}

}  // namespace

GameDisplay::GameDisplay(TForm1& game, const PlayerOptions& options,
                         std::function<void(const PlayerOptions&)> remember)
    : game_(game), options_(options), remember_(std::move(remember)), wayland_(OnWayland()) {
  options_.scale = std::clamp(options_.scale, 1, kLargestScale);
  qApp->installEventFilter(this);
  game_.showOn(this);
}

GameDisplay::~GameDisplay() {
  game_.showOn(nullptr);
  qApp->removeEventFilter(this);
}

QWidget& GameDisplay::window() const { return screen_ ? static_cast<QWidget&>(*screen_) : game_; }

void GameDisplay::paintChangesNow() {
  if (screen_) {
    screen_->paintChangesNow();
  } else {
    QCoreApplication::sendPostedEvents(&game_, QEvent::UpdateRequest);
  }
}

int GameDisplay::FittingScale(QSize game, QSize area) {
  return std::max(1, std::min(area.width() / game.width(), area.height() / game.height()));
}

void GameDisplay::show() {
  // A Wayland compositor may maximize or tile any window and the window must then take the size
  // it is given; only the enlarging screen can take any size, with the game centred on black.
  if (options_.scale > 1 || options_.fullscreen || wayland_) useScreen();
  if (options_.fullscreen) {
    // The size to come back to: a Wayland compositor restores the one the window had before.
    screen_->setScale(options_.scale);
    screen_->resize(screen_->scaledSize());
    showFullScreen();
  } else if (screen_) {
    showWindowed();
    CentreOnItsScreen(*screen_);
  } else {
    game_.show();
  }
}

void GameDisplay::toggleFullScreen() {
  options_.fullscreen = !options_.fullscreen;
  if (options_.fullscreen) {
    // Before the window has arrived where the last F11 sent it, it stands where the window
    // manager put it on the way.
    if (arrived_ && !window().isFullScreen()) windowedAt_ = window().geometry().topLeft();
    useScreen();
    showFullScreen();
  } else {
    showWindowed();
    returnToWindowedPlace();
  }
  if (remember_) remember_(options_);
}

void GameDisplay::setScale(int scale) {
  options_.scale = std::clamp(scale, 1, kLargestScale);
  if (options_.fullscreen) return;
  if (!screen_ && options_.scale == 1) return;
  const QPoint centre = window().geometry().center();
  // Moving into the enlarging screen takes the game's focus away; the player's place is kept.
  QPointer<QWidget> focus = game_.focusWidget();
  useScreen();
  showWindowed();
  if (!wayland_) screen_->move(centre - screen_->rect().center());
  if (focus != nullptr) focus->setFocus(Qt::OtherFocusReason);
}

// The place is the client area's, not the frame's: the frame's size is not known again until the
// window manager has framed the window anew, and a frame position taken as the client's moved the
// window up by its title bar on every return. A game started in full screen has no place yet and
// comes back centred.
void GameDisplay::returnToWindowedPlace() {
  if (wayland_) return;  // the compositor places windows
  if (!windowedAt_) {
    QScreen* desktop = screen_->screen();
    if (desktop == nullptr) return;
    windowedAt_ = desktop->availableGeometry().center() - screen_->rect().center();
  }
  arrived_ = false;
  screen_->setGeometry(QRect(*windowedAt_, screen_->size()));
  // A window manager that keeps the window elsewhere (off its work area, say) has the last word.
  QTimer::singleShot(kArrivalMilliseconds, this, [this] { arrived_ = true; });
}

void GameDisplay::useScreen() {
  if (screen_) return;
  screen_ = std::make_unique<GameScreen>(game_);
  screen_->setWindowFlags(game_.windowFlags());
  screen_->setWindowTitle(game_.windowTitle());
  connect(&game_, &QWidget::windowTitleChanged, screen_.get(), &QWidget::setWindowTitle);
  screen_->setObjectName(QStringLiteral("screen"));
}

void GameDisplay::showWindowed() {
  screen_->setScale(options_.scale);
  const QSize size = screen_->scaledSize();
  if (screen_->isFullScreen()) screen_->showNormal();
  if (wayland_) {
    // Not fixed: a size imposed by the compositor must be taken, or the compositor ends the game.
    screen_->setMinimumSize(size);
    screen_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    screen_->resize(size);
  } else {
    screen_->setFixedSize(size);
  }
  screen_->show();
  screen_->activateWindow();
}

void GameDisplay::showFullScreen() {
  screen_->setMinimumSize(0, 0);
  screen_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  QScreen* desktop = screen_->screen();
  if (desktop == nullptr) desktop = QGuiApplication::primaryScreen();
  const QSize area = desktop != nullptr ? desktop->geometry().size() : screen_->scaledSize();
  screen_->setScale(FittingScale(game_.size(), area));
  // The whole screen also where no X11 window manager makes a full-screen window cover it. (A
  // Wayland compositor always sizes it, and would restore that size when full screen ends.)
  if (desktop != nullptr && !wayland_) screen_->setGeometry(desktop->geometry());
  screen_->showFullScreen();
  screen_->activateWindow();
}

bool GameDisplay::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Move && watched == &window() && !arrived_ && windowedAt_ &&
      !window().isFullScreen() && window().geometry().topLeft() == *windowedAt_)
    arrived_ = true;
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_F11 || key->isAutoRepeat()) return false;
  // Only a key pressed in the game's own window: a box open over it keeps the window as it is.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != &window()) return false;
  toggleFullScreen();
  return true;
}
