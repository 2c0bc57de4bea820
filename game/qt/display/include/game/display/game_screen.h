// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QGraphicsView>
#include <QSize>
#include <memory>

class QGraphicsProxyWidget;
class QGraphicsScene;

// Shows the game's window, a widget of its own, enlarged a whole number of times and centred on
// black. The game keeps its 455 x 351 layout: every pixel it paints becomes a scale x scale square,
// text is drawn at the larger size, and input is mapped back to the game's own coordinates.
class GameScreen : public QGraphicsView {
  Q_OBJECT

 public:
  // game: a window without a parent, not yet embedded anywhere; it is shown here from now on and
  // stays owned by the caller, who must destroy this screen first.
  explicit GameScreen(QWidget& game);
  ~GameScreen() override;
  GameScreen(const GameScreen&) = delete;
  GameScreen& operator=(const GameScreen&) = delete;

  void setScale(int scale);
  int scale() const { return scale_; }
  // The size of the game at the current scale, without the black around it.
  QSize scaledSize() const;

  // Paints at once what the game has marked as changed, as the game's own repaint does when it
  // is shown as a window of its own.
  void paintChangesNow();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The pointer's position moved to the top left of the game pixel it lies on: the game's
  // widgets round a position to the nearest pixel, which would take half of each square to the
  // pixel to its right or below.
  std::unique_ptr<QMouseEvent> onPixel(const QMouseEvent& event) const;

  QSize logicalSize_;
  QGraphicsScene* scene_;
  QGraphicsProxyWidget* proxy_ = nullptr;
  int scale_ = 1;
};
