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
  QWidget::changeEvent(event);
}

const LayoutLabel::Lines& LayoutLabel::lines() {
  constexpr size_t kKept = 16;
  const auto found = std::find_if(recent_.begin(), recent_.end(), [&](const LaidOut& l) { return l.text == text_; });
  if (found != recent_.end()) {
    std::rotate(recent_.begin(), found, found + 1);
    return recent_.front().lines;
  }
  if (recent_.size() == kKept) recent_.pop_back();
  recent_.insert(recent_.begin(), LaidOut{text_, {}});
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
  return lines;
}

void LayoutLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(textColor());
  for (const auto& layout : lines()) layout->draw(&painter, QPointF(0, 0));
}
