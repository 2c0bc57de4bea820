// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/game_settings.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "game/widgets/translated_text.h"
#include "game/window/high_contrast.h"
#include "game/window/keyboard_focus.h"
#include "game/window/main_window.h"

GameSettings::GameSettings(TForm1& game, KeyHelp& keys, std::function<PlayerOptions()> current,
                           std::function<void(const PlayerOptions&)> apply)
    : game_(game), keys_(keys), current_(std::move(current)), apply_(std::move(apply)) {
  qApp->installEventFilter(this);
  game_.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&game_, &QWidget::customContextMenuRequested, this, [this] { showMenu(); });
}

GameSettings::~GameSettings() {
  qApp->removeEventFilter(this);
  delete window_;
}

void GameSettings::open() {
  if (window_ != nullptr || keys_.window() != nullptr) return;
  // The window is made in the game's language and contrast: a change of either makes it anew.
  window_ = new SettingsWindow(
      game_.language(), OptionRows(), current_(),
      [this, language = game_.language().language(), contrast = UsesHighContrast(game_)](
          const PlayerOptions& options, const OptionRow& row) {
        apply_(options);
        if (game_.language().language() != language || UsesHighContrast(game_) != contrast) rebuild(row.key);
      },
      game_.dialogParent());
  connect(&window_->keysButton(), &QPushButton::clicked, this, [this] {
    // The list takes the settings' place: one window over the game at a time.
    window_->close();
    keys_.open();
  });
  ShowOverGame(*window_, game_, days_);
}

void GameSettings::rebuild(std::string_view key) {
  // Not from inside the handler of the old window's control.
  QTimer::singleShot(0, this, [this, key] {
    if (window_ == nullptr) return;
    SettingsWindow* old = window_;
    window_ = nullptr;
    old->close();
    open();
    if (window_ != nullptr) window_->focusRow(key);
  });
}

// At the pointer, or for the keyboard's menu key the middle of the window. Not at the place the
// request names: inside an enlarging screen that is the game's own, unscaled.
void GameSettings::showMenu() {
  if (QApplication::activeModalWidget() != nullptr) return;
  QWidget* shown = game_.dialogParent();
  QPoint at = QCursor::pos();
  if (!shown->rect().contains(shown->mapFromGlobal(at))) at = shown->mapToGlobal(shown->rect().center());
  QMenu menu(shown);
  QAction* settings =
      menu.addAction(Tr(game_.language(), "設定") + QStringLiteral("…\tF2"), this, &GameSettings::open);
  menu.addAction(Tr(game_.language(), "キーとボタン") + QStringLiteral("…\tF1"), &keys_, &KeyHelp::open);
  menu.setObjectName(QStringLiteral("game_menu"));
  // Enter takes the settings at once, as a click would.
  menu.setActiveAction(settings);
  menu.exec(at);
}

bool GameSettings::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || key->isAutoRepeat()) return false;
  // F1 in the settings is their button's: the list of keys in their place.
  if (key->key() == Qt::Key_F1 && window_ != nullptr && widget->window() == window_) {
    window_->keysButton().click();
    return true;
  }
  if (key->key() != Qt::Key_F2) return false;
  if (window_ != nullptr && widget->window() == window_) {
    window_->close();
    return true;
  }
  if (window_ == nullptr && ShowsGame(game_, *widget->window())) {
    open();
    return true;
  }
  return false;
}
