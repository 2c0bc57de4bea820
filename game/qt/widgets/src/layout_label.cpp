// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/layout_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

LayoutLabel::LayoutLabel(QWidget* parent, const QString& name, const QRect& geometry, const LabelLook& look,
                         const QString& text)
    : QWidget(parent), text_(text), wordWrap_(look.wordWrap), horizontal_(look.horizontal) {
  setObjectName(name);
  setGeometry(geometry);
  setFont(look.font);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, look.text);
  if (look.fill) palette.setColor(QPalette::Window, *look.fill);
  setPalette(palette);
  setAutoFillBackground(look.fill.has_value());
}

LayoutLabel::~LayoutLabel() = default;

void LayoutLabel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  update();
  emit textChanged();
}

void LayoutLabel::setTextColor(const QColor& color) {
  if (color == textColor()) return;
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, color);
  setPalette(palette);
}

QColor LayoutLabel::textColor() const { return palette().color(QPalette::WindowText); }

int LayoutLabel::lineHeight() const {
  return font().pixelSize() > 0 ? font().pixelSize() : fontMetrics().height();
}

void LayoutLabel::resizeEvent(QResizeEvent*) { recent_.clear(); }

void LayoutLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) recent_.clear();
  if (event->type() == QEvent::PaletteChange)
    for (LaidOut& laidOut : recent_) laidOut.drawn = QImage();
  QWidget::changeEvent(event);
}

LayoutLabel::LaidOut& LayoutLabel::laidOut() {
  constexpr size_t kKept = 16;
  const auto found = std::find_if(recent_.begin(), recent_.end(), [&](const LaidOut& l) { return l.text == text_; });
  if (found != recent_.end()) {
    std::rotate(recent_.begin(), found, found + 1);
    return recent_.front();
  }
  if (recent_.size() == kKept) recent_.pop_back();
  recent_.insert(recent_.begin(), LaidOut{text_, {}, {}});
  Lines& lines = recent_.front().lines;
  QTextOption option(horizontal_);
  option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  const qreal ascent = QFontMetricsF(font()).ascent();
  const int height = lineHeight();
  int top = 0;
  for (const QString& paragraph : text_.split(QLatin1Char('\n'))) {
    auto& layout = *lines.emplace_back(std::make_unique<QTextLayout>(paragraph, font(), this));
    layout.setCacheEnabled(true);  // keeps the shaped glyphs for the next paints
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width());
      line.setPosition(QPointF(0, top + qRound(ascent) - line.ascent()));
      top += height;
    }
    layout.endLayout();
    if (top >= this->height()) break;
  }
  return recent_.front();
}

// Glyphs cost far more to draw than pixels to copy: the score line, drawn again on every refresh
// that changes it (about 90 a second), takes one of about ten texts, so a filled label keeps each
// text it paints a second time as painted and only copies it afterwards. A text painted once,
// such as the title's, is not kept. Shown enlarged, its pixels are drawn anew.
void LayoutLabel::paintEvent(QPaintEvent*) {
  if (text_.isEmpty()) return;  // the background, if any, is already filled
  LaidOut& current = laidOut();
  QPainter painter(this);
  if (isTransparent()) {
    painter.setPen(textColor());
    for (const auto& layout : current.lines) layout->draw(&painter, QPointF(0, 0));
    return;
  }
  if (painter.deviceTransform().type() > QTransform::TxTranslate || devicePixelRatio() != 1) {
    paintFilled(painter, current.lines);
    return;
  }
  if (!current.paintedBefore) {
    current.paintedBefore = true;
    paintFilled(painter, current.lines);
    return;
  }
  if (current.drawn.isNull()) {
    current.drawn = QImage(size(), QImage::Format_RGB32);
    QPainter imagePainter(&current.drawn);
    paintFilled(imagePainter, current.lines);
  }
  painter.drawImage(QPoint(0, 0), current.drawn);
}

void LayoutLabel::paintFilled(QPainter& painter, const Lines& lines) const {
  painter.fillRect(rect(), palette().window());
  painter.setPen(textColor());
  for (const auto& layout : lines) layout->draw(&painter, QPointF(0, 0));
}
