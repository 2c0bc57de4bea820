// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/keyboard_focus.h"

#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>

KeyboardFocus::KeyboardFocus(QWidget& game, QWidget& entryBox, QWidget& nameField, QWidget& afterEntry)
    : game_(game), entryBox_(&entryBox), nameField_(&nameField), afterEntry_(&afterEntry) {
  entryBox.installEventFilter(this);
  qApp->installEventFilter(this);
}

KeyboardFocus::~KeyboardFocus() { qApp->removeEventFilter(this); }

bool KeyboardFocus::takesTabFocus(const QWidget& widget) const {
  return &widget != &game_ && widget.isEnabled() && widget.isVisibleTo(&game_) &&
         (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget.focusProxy() == nullptr;
}

QWidget* KeyboardFocus::nextControl(bool forward) const {
  QWidget* from = game_.focusWidget();
  if (from == nullptr) from = &game_;
  QWidget* candidate = from;
  do {
    candidate = forward ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
    if (takesTabFocus(*candidate)) return candidate;
  } while (candidate != from);
  return nullptr;
}

// The enlarging screen embeds the game in a scene, whose tab handling stops at the ends of the
// chain instead of wrapping as a window does.
bool ShowsGame(const QWidget& game, const QWidget& window) {
  if (&window == &game) return true;
  QGraphicsProxyWidget* proxy = game.graphicsProxyWidget();
  if (proxy == nullptr || proxy->scene() == nullptr) return false;
  for (QGraphicsView* view : proxy->scene()->views())
    if (view == &window) return true;
  return false;
}

bool KeyboardFocus::eventFilter(QObject* watched, QEvent* event) {
  if (watched == entryBox_) {
    // The box shows its children before its own show event, and sends its hide event before Qt
    // would pass the focus on along the chain, to the hidden record reset.
    if (event->type() == QEvent::Show && nameField_ != nullptr) {
      nameField_->setFocus(Qt::OtherFocusReason);
    } else if (event->type() == QEvent::Hide && afterEntry_ != nullptr) {
      QWidget* focus = game_.focusWidget();
      if (focus != nullptr && entryBox_->isAncestorOf(focus)) afterEntry_->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || !ShowsGame(game_, *widget->window())) return false;
  const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
  if (QWidget* next = nextControl(forward)) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}
