// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/main_window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <stdexcept>
#include <utility>

#include "game/cp932.h"
#include "game/widgets/dialogs.h"
#include "game/widgets/display_text.h"
#include "game/widgets/layout_fonts.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/title_texts.h"

namespace {

// TForm1 is the game's main window, a fixed 455 by 351 widget that the game drives through the
// Control and GameTimer enums rather than through its widgets. control() looks each control up in
// controls_ and throws logic_error for a slot the layout left empty; button(), picture() and
// gauge() add a type check that throws in the same way. setText keeps the last text per control in
// texts_, so a repeated identical write is skipped, and text() answers from that cache before
// reading the widget. Dialogs, and the immediate repaint, go through stage_ when one is set and
// through this widget otherwise.
QColor ToQColor(Rgb color) { return QColor(color.r, color.g, color.b); }

// Rect carries edges, not a size: {0, 0, 273, 200} becomes a 273 by 200 QRect at the origin.
QRect ToQRect(Rect area) {
  return QRect(area.left, area.top, area.right - area.left, area.bottom - area.top);
}

}  // namespace

TForm1::TForm1(const std::filesystem::path& dataFolder, const Catalogue& language)
    : QWidget(nullptr), language_(language) {
  setObjectName("Form1");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(LayoutFont(kPGothic, 12));
  setFixedSize(455, 351);
  // Centres the window on the screen's available area; with no screen it stays where Qt put it.
  if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());

  // showTexts writes into the labels and buttons created here, and setTabOrder chains them, so
  // this call must come first.
  createControls(dataFolder);
  showTexts();
  createTimers();
  setTabOrder();
  Button1->setFocus();
}

TForm1::~TForm1() = default;

QWidget* TForm1::control(Control control) const {
  // at() throws out_of_range for an index past the table, and an empty slot throws logic_error, so
  // a bad Control never yields a null widget.
  QWidget* widget = controls_.at(static_cast<std::size_t>(control));
  if (widget == nullptr) throw std::logic_error("a control the layout did not list");
  return widget;
}

QTimer* TForm1::timer(GameTimer timer) const {
  switch (timer) {
    case GameTimer::Timer1:
      return Timer1;
    case GameTimer::Timer2:
      return Timer2;
    case GameTimer::Timer3:
      return Timer3;
  }
  // Reached only if the value is none of the three enumerators.
  throw std::logic_error("unknown timer");
}

QAbstractButton& TForm1::button(Control control) const {
  if (auto* button = qobject_cast<QAbstractButton*>(this->control(control))) return *button;
  throw std::logic_error("not a button");
}

PictureBox* TForm1::picture(Control target) const {
  if (target == Control::cg) return cg;
  if (target == Control::bak) return bak;
  throw std::logic_error("not a picture control");
}

BarGauge* TForm1::gauge(Control control) const {
  if (auto* bar = qobject_cast<BarGauge*>(this->control(control))) return bar;
  throw std::logic_error("not a gauge");
}

void TForm1::setText(Control control, const std::string& text) {
  QWidget* widget = this->control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // The rules' own name marks the name as offered, so a later offerName leaves it in place; line
    // edits also skip texts_, and text() reads entry_l directly.
    nameOffered_ = true;  // the rules' name replaces the one offered
    edit->setText(DisplayText(text));
    return;
  }
  // The refresh sets the same texts every 10 ms: only a changed text is converted for the screen.
  auto [stored, added] = texts_.try_emplace(control, text);
  // try_emplace stores a control's first text; after that, an equal text returns here. A line
  // rewritten every 10 ms with the same text is converted once and then again only when it
  // changes.
  if (!added) {
    if (stored->second == text) return;
    stored->second = text;
  }
  const QString shown = DisplayText(text);
  if (auto* label = qobject_cast<LayoutLabel*>(widget)) {
    label->setText(shown);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(shown);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    box->setTitle(shown);
  }
}

std::string TForm1::text(Control control) const {
  // Converts the typed name from UTF-8 to CP932; a name that cannot be converted comes back as an
  // empty string.
  if (control == Control::entry_l)
    return TryCp932FromUtf8(entry_l->text().toStdString()).value_or(std::string());
  // Texts set through setText come back exactly as given; titles written only by showTexts are not
  // in texts_, so they are read back from the widget.
  if (auto it = texts_.find(control); it != texts_.end()) return it->second;
  QWidget* widget = this->control(control);
  QString shown;
  if (auto* label = qobject_cast<LayoutLabel*>(widget)) {
    shown = label->text();
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    shown = button->text();
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    shown = box->title();
  }
  return TryCp932FromUtf8(shown.toStdString()).value_or(std::string());
}

void TForm1::setFontColor(Control control, Rgb color) {
  QWidget* widget = this->control(control);
  if (auto* label = qobject_cast<LayoutLabel*>(widget)) {
    label->setTextColor(ToQColor(color));
    return;
  }
  QPalette palette = widget->palette();
  // When both roles already hold the colour, setPalette is skipped, which also skips the palette
  // change and repaint it would cause.
  if (palette.color(QPalette::WindowText) == ToQColor(color) &&
      palette.color(QPalette::Text) == ToQColor(color))
    return;
  palette.setColor(QPalette::WindowText, ToQColor(color));
  palette.setColor(QPalette::Text, ToQColor(color));
  widget->setPalette(palette);
}

void TForm1::setGaugeMax(Control control, int32_t value) { gauge(control)->setMaxValue(value); }

void TForm1::setGaugeProgress(Control control, int32_t value) { gauge(control)->setProgress(value); }

void TForm1::setEnabled(Control control, bool enabled) { this->control(control)->setEnabled(enabled); }

bool TForm1::isEnabled(Control control) const {
  // WA_ForceDisabled is set only by an explicit disable, so a control that is disabled only
  // because its parent is still counts as enabled.
  return !this->control(control)->testAttribute(Qt::WA_ForceDisabled);
}

void TForm1::setVisible(Control control, bool visible) {
  // The placeholder name is put in before the box shows, so it is there when the box appears.
  if (control == Control::entry_box && visible) offerName();
  this->control(control)->setVisible(visible);
}

bool TForm1::isVisible(Control control) const {
  QWidget* widget = this->control(control);
  // This is the control's own shown state relative to its parent, independent of whether the
  // window itself is on screen.
  return widget->isVisibleTo(widget->parentWidget());
}

void TForm1::moveTo(Control control, int left, int top) { this->control(control)->move(left, top); }

void TForm1::setTimerEnabled(GameTimer which, bool enabled) {
  QTimer* t = timer(which);
  if (!enabled) {
    t->stop();
  } else if (!t->isActive()) {
    t->start();
  }
}

bool TForm1::isTimerEnabled(GameTimer which) const { return timer(which)->isActive(); }

void TForm1::loadPicture(Control target, const std::filesystem::path& file) {
  picture(target)->loadFromFile(file);
}

void TForm1::setPictureStretch(bool stretch) { cg->setStretch(stretch); }

void TForm1::fillPictureBlack(Rect area) {
  // Calm title: a black-out of the whole picture area waits for the copy that covers it.
  if (calmTitle_ && ToQRect(area).contains(cg->rect())) {
    // The held black-out is done by copyTitle, just before the copy, so the black and the picture
    // reach the screen in one paint.
    blackFrameHeld_ = true;
    return;
  }
  cg->fillBlack(ToQRect(area));
}

void TForm1::copyTitle(Rect destination) {
  // exchange clears the flag, so a held black-out is applied once.
  if (std::exchange(blackFrameHeld_, false)) cg->fillBlack(cg->rect());
  cg->copyStretched(*bak, QRect(0, 0, 318, 253), ToQRect(destination));
}

// Paints at once what the controls have marked as changed, and nothing else: the rest of the window
// would come out the same, and the title animation asks for this every 5 ms.
void TForm1::repaintNow() {
  if (stage_ != nullptr) {
    stage_->paintChangesNow();
  } else {
    // Without a stage, delivering the pending update requests of this widget paints now instead of
    // on a later pass of the event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
  }
}

// With a stage, boxes open over the window actually on the desktop.
QWidget* TForm1::dialogParent() { return stage_ != nullptr ? &stage_->window() : this; }

bool TForm1::askYesNo(const std::string& question, const std::string& caption) {
  ConfirmationDialog dialog(DisplayText(question), DisplayText(caption), dialogParent(), language_);
  return dialog.ask();
}

bool TForm1::askBeforeErasing(const std::string& question, const std::string& caption) {
  ConfirmationDialog dialog(DisplayText(question), DisplayText(caption), dialogParent(), language_,
                            ConfirmationDialog::Default::no);
  return dialog.ask();
}

void TForm1::showDialog(const std::string& text) {
  MakePlainDialog(DisplayText(text), dialogParent())->exec();
}

void TForm1::showError(const std::string& text, const std::string& about) {
  MakeErrorDialog(DisplayText(text), DisplayText(about), dialogParent())->exec();
}
