// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/game_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <utility>

#include "game/input/pad_buttons.h"
#include "game/keys/key_table.h"
#include "game/widgets/layout_fonts.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/translated_text.h"
#include "game/window/keyboard_focus.h"
#include "game/window/main_window.h"

namespace {

constexpr Qt::Key kPauseKey = Qt::Key_P;

// Reads the row's key text as a key sequence and returns the code of its first key, or 0 when the
// text parses to no key. For example, a row whose key is "Space" gives Qt::Key_Space.
int KeyOf(const KeyRow& row) {
  const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(row.key.data(), row.key.size()));
  return sequence.isEmpty() ? 0 : sequence[0].key();
}

// These are the event types that count as input. While paused, the filter swallows every one of
// them that is aimed at the game's window.
bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The pause label starts hidden, and its visibility is the only pause state. The filter is
// installed on the whole application, so it sees input to any widget before that widget does, and
// the destructor must remove it.
GameKeys::GameKeys(TForm1& game, std::function<void(const QString&)> tell)
    : game_(game),
      tell_(std::move(tell)),
      pauseLabel_(new LayoutLabel(&game, QStringLiteral("pause_l"), {0, 84, 273, 32},
                                  {LayoutFont(kPGothic, 19, FontStyle::bold), QColor(255, 255, 255),
                                   QColor(0, 0, 0), false, Qt::AlignHCenter},
                                  QString())) {
  pauseLabel_->hide();
  qApp->installEventFilter(this);
}

GameKeys::~GameKeys() { qApp->removeEventFilter(this); }

bool GameKeys::pauseShown() const { return pauseLabel_->isVisibleTo(&game_); }

// Resuming restarts only the timers that the matching stop halted. The label's text is set before
// `tell_` reads it, so what is told is the translated text.
void GameKeys::togglePause() {
  if (pauseShown()) {
    pauseLabel_->hide();
    days_.resume();
    if (tell_) tell_(Tr(game_.language(), "再開"));
    return;
  }
  days_.stop(game_);
  pauseLabel_->setText(Tr(game_.language(), "一時停止中（Pで再開）"));
  pauseLabel_->raise();
  pauseLabel_->show();
  if (tell_) tell_(pauseLabel_->text());
}

bool GameKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!IsInput(event->type())) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !ShowsGame(game_, *widget->window())) return false;
  const bool paused = pauseShown();
  // Input that is not a key press, such as a click or the wheel, is eaten only while paused.
  if (event->type() != QEvent::KeyPress) return paused;
  auto* key = static_cast<QKeyEvent*>(event);
  // Full screen and the key list work also while paused.
  if (key->key() == Qt::Key_F11 || key->key() == Qt::Key_F1) return false;
  // Ctrl+P or Shift+P is not the pause key; while paused, it is still eaten.
  if (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) return paused;
  if (qobject_cast<QLineEdit*>(game_.focusWidget()) != nullptr) return paused;
  if (key->key() == kPauseKey) {
    // An auto-repeat is eaten without toggling, so holding P flips the pause once.
    if (!key->isAutoRepeat()) togglePause();
    return true;
  }
  if (paused) return true;
  // The first row with a pad equivalent whose key matches wins. It acts exactly as that pad button
  // would.
  for (const KeyRow& row : KeyRows()) {
    if (!row.sameAsPad || key->key() != KeyOf(row)) continue;
    if (!key->isAutoRepeat()) PressPadButton(game_, *row.sameAsPad);
    return true;
  }
  return false;
}
