// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/display/game_screen.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <cmath>

namespace {

// Draws button labels without antialiasing: the style leaves it on from the button's rounded
// frame, and an enlarged glyph would then be drawn with soft edges.
class CrispLabels : public QProxyStyle {
 public:
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_PushButtonLabel) {
      painter->save();
      painter->setRenderHint(QPainter::Antialiasing, false);
      painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
      QProxyStyle::drawControl(element, option, painter, widget);
      painter->restore();
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

GameScreen::GameScreen(QWidget& game) : logicalSize_(game.size()), scene_(new QGraphicsScene(this)) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setBackgroundBrush(Qt::black);
  setAlignment(Qt::AlignCenter);
  // Nearest neighbour: no smoothing of pictures, and no antialiasing of lines that are pixels.
  setRenderHints(QPainter::TextAntialiasing);
  setOptimizationFlags(QGraphicsView::DontSavePainterState);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  scene_->setSceneRect(QRectF(QPointF(0, 0), QSizeF(logicalSize_)));
  scene_->setItemIndexMethod(QGraphicsScene::NoIndex);
  setScene(scene_);
  game.hide();  // a window of its own until now
  proxy_ = scene_->addWidget(&game);
  auto* style = new CrispLabels;
  style->setParent(&game);  // the buttons keep it as long as they live
  for (QPushButton* button : game.findChildren<QPushButton*>()) button->setStyle(style);
  proxy_->setPos(0, 0);  // the widget brings its place on the desktop along
  game.show();           // in the scene only
  proxy_->setFocus();
  setScale(1);
}

GameScreen::~GameScreen() {
  // The game outlives this screen: take it out of the scene before the scene deletes the proxy.
  if (proxy_ != nullptr) {
    QWidget* game = proxy_->widget();
    proxy_->setWidget(nullptr);
    if (game != nullptr) game->setParent(nullptr);
  }
}

void GameScreen::setScale(int scale) {
  scale_ = scale;
  setTransform(QTransform::fromScale(scale, scale));
}

QSize GameScreen::scaledSize() const { return logicalSize_ * scale_; }

void GameScreen::paintChangesNow() {
  // A change in the game is an update request of the game's own window, which marks the scene;
  // the scene passes it on to this view in a queued call, and this window then paints on its own
  // update request.
  QCoreApplication::sendPostedEvents(proxy_->widget(), QEvent::UpdateRequest);
  QCoreApplication::sendPostedEvents(scene_, QEvent::MetaCall);
  QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

// A new size or window state (full screen, maximized) is painted whole: on Wayland the window's
// new buffer starts empty, and only what the game marks as changed would be drawn into it. A
// window state's frame (Qt's decoration) arrives a little after the state: painted again then.
constexpr int kSettleMilliseconds = 100;

void GameScreen::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  viewport()->update();
}

void GameScreen::changeEvent(QEvent* event) {
  QGraphicsView::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    viewport()->update();
    QTimer::singleShot(kSettleMilliseconds, viewport(), qOverload<>(&QWidget::update));
  }
}

void GameScreen::focusInEvent(QFocusEvent* event) {
  QGraphicsView::focusInEvent(event);
  // A screen reader hears of this view taking the focus after the game's control that has it, and
  // would name only the window: the control is told again once the view's own notice is out.
  QTimer::singleShot(0, this, [this] {
    QWidget* game = proxy_ != nullptr ? proxy_->widget() : nullptr;
    QWidget* focused = game != nullptr ? game->focusWidget() : nullptr;
    if (!hasFocus() || focused == nullptr) return;
    QAccessibleEvent told(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&told);
  });
}

std::unique_ptr<QMouseEvent> GameScreen::onPixel(const QMouseEvent& event) const {
  const QPointF origin = mapFromScene(QPointF(0, 0));
  const QPointF from = event.position() - origin;
  const QPointF snapped =
      origin + QPointF(std::floor(from.x() / scale_) * scale_, std::floor(from.y() / scale_) * scale_);
  const QPointF shift = snapped - event.position();
  auto moved = std::make_unique<QMouseEvent>(event.type(), snapped, event.scenePosition() + shift,
                                             event.globalPosition() + shift, event.button(), event.buttons(),
                                             event.modifiers(), event.pointingDevice());
  moved->setTimestamp(event.timestamp());
  return moved;
}

void GameScreen::mousePressEvent(QMouseEvent* event) {
  const std::unique_ptr<QMouseEvent> moved = onPixel(*event);
  QGraphicsView::mousePressEvent(moved.get());
  event->setAccepted(moved->isAccepted());
}

void GameScreen::mouseReleaseEvent(QMouseEvent* event) {
  const std::unique_ptr<QMouseEvent> moved = onPixel(*event);
  QGraphicsView::mouseReleaseEvent(moved.get());
  event->setAccepted(moved->isAccepted());
}

void GameScreen::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::unique_ptr<QMouseEvent> moved = onPixel(*event);
  QGraphicsView::mouseDoubleClickEvent(moved.get());
  event->setAccepted(moved->isAccepted());
}

void GameScreen::mouseMoveEvent(QMouseEvent* event) {
  const std::unique_ptr<QMouseEvent> moved = onPixel(*event);
  QGraphicsView::mouseMoveEvent(moved.get());
  event->setAccepted(moved->isAccepted());
}
