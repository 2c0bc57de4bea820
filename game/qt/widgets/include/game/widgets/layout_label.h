// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QTextLayout;

// How a label of the layout looks: its own font and colours, transparent (the controls below
// show through) or filled, aligned to the top, with or without word wrap.
struct LabelLook {
  QFont font;
  QColor text;
  std::optional<QColor> fill;  // none: transparent
  bool wordWrap = false;
  Qt::AlignmentFlag horizontal = Qt::AlignLeft;
};

// A label with no auto-size. Lines are as high as the font's character height, as the layout
// was made for, so that the status panel's twelve lines fit its 201 pixels. A line break
// ("\n") always starts a new line; with word wrap, lines also break at the label's width
// (blanks at a break hang past the edge, so long runs of blanks push the next word onto a
// line of its own).
class LayoutLabel : public QWidget {
  Q_OBJECT

 public:
  LayoutLabel(QWidget* parent, const QString& name, const QRect& geometry, const LabelLook& look,
              const QString& text);
  ~LayoutLabel() override;

  void setText(const QString& text);
  const QString& text() const { return text_; }
  void setTextColor(const QColor& color);
  QColor textColor() const;
  bool isTransparent() const { return !autoFillBackground(); }
  bool wordWrap() const { return wordWrap_; }
  Qt::AlignmentFlag horizontalAlignment() const { return horizontal_; }
  int lineHeight() const;

 signals:
  void textChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  using Lines = std::vector<std::unique_ptr<QTextLayout>>;
  struct LaidOut {
    QString text;
    Lines lines;
    QImage drawn;  // a filled label as painted at its own size; null: not kept yet
    bool paintedBefore = false;
  };
  // The lines of the current text, laid out once and kept with those of the last few texts until
  // the font or size changes: labels over the picture area are drawn again with every frame of
  // the title animation, and the score line takes one of about ten texts on each refresh.
  LaidOut& laidOut();
  // Paints the background and the lines, as a filled label looks.
  void paintFilled(QPainter& painter, const Lines& lines) const;

  QString text_;
  std::vector<LaidOut> recent_;  // most recent first
  bool wordWrap_;
  Qt::AlignmentFlag horizontal_;
};
