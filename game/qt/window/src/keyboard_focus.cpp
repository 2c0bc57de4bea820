// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <algorithm>

#include "game/widgets/layout_label.h"
#include "game/window/main_window.h"

QWidget* CoveredBy(const QWidget& widget) {
  const QWidget* parent = widget.parentWidget();
  if (parent == nullptr || widget.isWindow()) return nullptr;
  // A parent's children are in stacking order: a later one is drawn above.
  const QObjectList& siblings = parent->children();
  for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(&widget)) + 1; i < siblings.size(); ++i) {
    auto* above = qobject_cast<QWidget*>(siblings[i]);
    if (above != nullptr && !above->isWindow() && above->isVisibleTo(parent) &&
        above->geometry().contains(widget.geometry()))
      return above;
  }
  return nullptr;
}

KeyboardFocus::KeyboardFocus(TForm1& game) : game_(game) {
  QWidget* entryBox = game.control(Control::entry_box);
  QWidget* nameField = game.control(Control::entry_l);
  entryBox->installEventFilter(this);
  qApp->installEventFilter(this);
  // The tips, and the refusal of an empty name, come in a dialog; the name is typed next.
  for (QAbstractButton* button : {&game.tipsButton(), &game.recordOkButton()}) {
    connect(button, &QAbstractButton::clicked, this, [this, entryBox, nameField] {
      if (entryBox->isVisibleTo(&game_)) nameField->setFocus(Qt::OtherFocusReason);
    });
  }
  showWhereFocusIs();
}

KeyboardFocus::~KeyboardFocus() { qApp->removeEventFilter(this); }

bool KeyboardFocus::takesTabFocus(const QWidget& widget) const {
  if (&widget == &game_ || !widget.isEnabled() || !widget.isVisibleTo(&game_) ||
      (widget.focusPolicy() & Qt::TabFocus) != Qt::TabFocus || widget.focusProxy() != nullptr)
    return false;
  for (const QWidget* part = &widget; part != nullptr && part != &game_; part = part->parentWidget())
    if (CoveredBy(*part) != nullptr) return false;
  return true;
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

void KeyboardFocus::uncoverFocus() {
  QWidget* focus = game_.focusWidget();
  if (focus == nullptr || focus == &game_) return;
  QWidget* above = CoveredBy(*focus);
  if (above == nullptr) return;
  if (takesTabFocus(*above)) {
    above->setFocus(Qt::OtherFocusReason);
  } else if (QWidget* next = nextControl(true)) {
    next->setFocus(Qt::OtherFocusReason);
  }
}

// Qt passes the focus on from a hidden control only while the application's focus is in the game's
// own window, not through the enlarging screen. A control hidden with its window keeps it.
void KeyboardFocus::passFocusOn(const QWidget& hidden) {
  if (hidden.isVisibleTo(&game_)) return;
  QWidget* focus = game_.focusWidget();
  if (focus == nullptr || (focus != &hidden && !hidden.isAncestorOf(focus))) return;
  if (QWidget* next = nextControl(true)) next->setFocus(Qt::OtherFocusReason);
}

void KeyboardFocus::showWhereFocusIs() {
  LayoutLabel& marker = game_.focusMarker();
  QWidget* focus = game_.focusWidget();
  const QRect at = focus != nullptr ? QRect(focus->mapTo(&game_, QPoint(0, 0)), focus->size()) : QRect();
  if (focus == nullptr || focus == &game_ || game_.rect().contains(at)) {
    marker.hide();
    return;
  }
  QString name = focus->accessibleName();
  if (auto* button = qobject_cast<QAbstractButton*>(focus); button != nullptr && name.isEmpty())
    name = button->text();
  // The one such control, the record reset, lies below the window.
  marker.setText(QStringLiteral("▼") + name);
  marker.setAccessibleName(name);
  const int width = std::max(at.width(), marker.fontMetrics().horizontalAdvance(marker.text()) + 4);
  marker.resize(std::min(width, game_.width()), marker.height());
  marker.move(std::clamp(at.left(), 0, game_.width() - marker.width()),
              std::clamp(at.top(), 0, game_.height() - marker.height()));
  marker.raise();
  marker.show();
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
  QWidget* entryBox = game_.control(Control::entry_box);
  if (watched == entryBox) {
    // The box shows its children before its own show event, and sends its hide event before Qt
    // would pass the focus on along the chain, to the hidden record reset.
    if (event->type() == QEvent::Show) {
      game_.control(Control::entry_l)->setFocus(Qt::OtherFocusReason);
    } else if (event->type() == QEvent::Hide) {
      QWidget* focus = game_.focusWidget();
      if (focus != nullptr && entryBox->isAncestorOf(focus))
        game_.control(Control::Button1)->setFocus(Qt::OtherFocusReason);
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      if (auto* shown = qobject_cast<QWidget*>(watched); shown != nullptr && shown->parentWidget() == &game_)
        uncoverFocus();
      return false;
    case QEvent::Hide:
      if (auto* hidden = qobject_cast<QWidget*>(watched); hidden != nullptr && game_.isAncestorOf(hidden))
        passFocusOn(*hidden);
      return false;
    // The enlarging screen keeps the application's focus on itself, so only these tell of a move.
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      if (auto* widget = qobject_cast<QWidget*>(watched); widget != nullptr && game_.isAncestorOf(widget))
        showWhereFocusIs();
      return false;
    default:
      break;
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
