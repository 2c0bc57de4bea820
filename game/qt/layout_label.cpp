/*
 * Draws a label's text itself, line by line. The constructor fixes the font, text colour, optional
 * fill, wrap and alignment, and paintEvent lays out each newline-separated paragraph with
 * QTextLayout at a fixed line step. setText and setTextColor skip unchanged values, so an equal
 * text schedules no repaint.
 */
#include "game/qt/layout_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

LayoutLabel::LayoutLabel(QWidget* parent, const QString& name, const QRect& geometry, const LabelLook& look,
                         const QString& text)
    : QWidget(parent), text_(text), wordWrap_(look.wordWrap), horizontal_(look.horizontal) {
  setObjectName(name);
  setGeometry(geometry);
  setFont(look.font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, look.text);
  // The background is filled only when a fill colour is given; otherwise the label stays
  // transparent.
  if (look.fill) palette.setColor(QPalette::Window, *look.fill);
  setPalette(palette);
  setAutoFillBackground(look.fill.has_value());
}

void LayoutLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
}

void LayoutLabel::setTextColor(const QColor& color) {
  if (color == textColor()) return;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  setPalette(palette);
}

QColor LayoutLabel::textColor() const { return palette().color(QPalette::WindowText); }

// Uses the pixel size when the font was set in pixels, otherwise the font metrics' height.
int LayoutLabel::lineHeight() const {
  return font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
}

void LayoutLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(textColor());
  QTextOption option(horizontal_);
  option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  const qreal ascent = QFontMetricsF(font()).ascent();
  const int height = lineHeight();
  int top = 0;
  // Every line steps down by lineHeight, whatever its own height, and its baseline sits at the
  // line's top plus the rounded font ascent. Drawing stops after the paragraph that reaches the
  // bottom. For example, with a height of 32 and a step of 19, lines start at 0 and 19.
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, font(), this);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width());
      line.setPosition(QPointF(0, top + qRound(ascent) - line.ascent()));
      top += height;
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(0, 0));
    if (top >= this->height()) break;
  }
}
