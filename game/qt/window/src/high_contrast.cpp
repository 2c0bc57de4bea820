// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/high_contrast.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>

#include "game/widgets/layout_label.h"
#include "game/window/main_window.h"

namespace {

constexpr int kRingWidth = 2;
const QString kBackingName = QStringLiteral("lines_backing");
const QString kRingName = QStringLiteral("high_contrast_ring");
// What a line's backing covered, kept on the line for taking the backing back.
const char* const kFillBefore = "fillBeforeHighContrast";
const char* const kFilledBefore = "filledBeforeHighContrast";

class WideFocusRing : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton) drawRing(option, painter, 3);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_FrameLineEdit) drawRing(option, painter, 1);
  }

 private:
  static void drawRing(const QStyleOption* option, QPainter* painter, int inset) {
    if (!(option->state & State_HasFocus)) return;
    const QRect r = option->rect.adjusted(inset, inset, -inset, -inset);
    const QColor black(0, 0, 0);
    painter->fillRect(QRect(r.left(), r.top(), r.width(), kRingWidth), black);
    painter->fillRect(QRect(r.left(), r.bottom() - kRingWidth + 1, r.width(), kRingWidth), black);
    painter->fillRect(QRect(r.left(), r.top(), kRingWidth, r.height()), black);
    painter->fillRect(QRect(r.right() - kRingWidth + 1, r.top(), kRingWidth, r.height()), black);
  }
};

void Back(QWidget* label, const QColor& backing) {
  QPalette palette = label->palette();
  label->setProperty(kFillBefore, palette.color(QPalette::Window));
  label->setProperty(kFilledBefore, label->autoFillBackground());
  palette.setColor(QPalette::Window, backing);
  label->setPalette(palette);
  label->setAutoFillBackground(true);
}

void TakeBack(TForm1& game) {
  delete game.findChild<QWidget*>(kBackingName, Qt::FindDirectChildrenOnly);
  for (Control line : {Control::score_l, Control::hi_l}) {
    QWidget* label = game.control(line);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, label->property(kFillBefore).value<QColor>());
    label->setPalette(palette);
    label->setAutoFillBackground(label->property(kFilledBefore).toBool());
  }
  for (QPushButton* button : game.findChildren<QPushButton*>()) button->setStyle(nullptr);
  for (QLineEdit* edit : game.findChildren<QLineEdit*>()) edit->setStyle(nullptr);
  delete game.findChild<QStyle*>(kRingName, Qt::FindDirectChildrenOnly);
}

}  // namespace

bool UsesHighContrast(const TForm1& game) {
  return game.findChild<QWidget*>(kBackingName, Qt::FindDirectChildrenOnly) != nullptr;
}

void UseHighContrast(TForm1& game, bool on) {
  if (on == UsesHighContrast(game)) return;
  if (!on) {
    TakeBack(game);
    return;
  }
  // The day and map lines overlap by a few rows: one backing lies under both, or one line's
  // backing would cut into the other's letters. Fuchsia on black is 6.7 : 1.
  LayoutLabel* dayLine = &game.dayLine();
  LayoutLabel* mapLine = &game.mapLine();
  auto* backing = new QWidget(&game);
  backing->setObjectName(kBackingName);
  backing->setGeometry(dayLine->geometry().united(mapLine->geometry()));
  Back(backing, QColor(0, 0, 0));
  backing->stackUnder(mapLine);
  // Only where a line is: the title picture keeps its whole height.
  auto follow = [backing, dayLine, mapLine] {
    backing->setVisible(!dayLine->text().isEmpty() || !mapLine->text().isEmpty());
  };
  QObject::connect(dayLine, &LayoutLabel::textChanged, backing, follow);
  QObject::connect(mapLine, &LayoutLabel::textChanged, backing, follow);
  follow();
  // Blue on white is 8.6 : 1, navy on white 16 : 1.
  Back(game.control(Control::score_l), QColor(255, 255, 255));
  Back(game.control(Control::hi_l), QColor(255, 255, 255));
  // The game's own controls only: the boxes opened over the game keep the desktop's look.
  auto* ring = new WideFocusRing(QStyleFactory::create(QApplication::style()->name()));
  ring->setObjectName(kRingName);
  ring->setParent(&game);  // the controls keep it as long as they live
  for (QPushButton* button : game.findChildren<QPushButton*>()) button->setStyle(ring);
  for (QLineEdit* edit : game.findChildren<QLineEdit*>()) edit->setStyle(ring);
}

void UseHighContrastBox(QWidget& box) {
  // Black on white is 21 : 1, white on navy 16 : 1.
  QPalette palette = box.palette();
  for (QPalette::ColorRole role :
       {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button})
    palette.setColor(role, QColor(255, 255, 255));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, QColor(0, 0, 0));
  palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
  palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
  box.setPalette(palette);
  auto* ring = new WideFocusRing(QStyleFactory::create(QApplication::style()->name()));
  ring->setParent(&box);
  for (QPushButton* button : box.findChildren<QPushButton*>()) button->setStyle(ring);
}
