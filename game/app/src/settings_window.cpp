// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/settings_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>
#include <vector>

#include "game/shipped_languages.h"
#include "game/widgets/translated_text.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A language by its own name and its English one, whatever the game's language: a player who
// cannot read the game's finds their own ("日本語 / Japanese (ja)", "English (en)").
QString LanguageName(const std::string& code) {
  const QString shownCode = QStringLiteral(" (") + QString::fromStdString(code) + ')';
  const QLocale locale(QString::fromStdString(code));
  const QString english = QLocale::languageToString(locale.language());
  const QString native = locale.nativeLanguageName();
  if (native.isEmpty() || native.contains(english)) return english + shownCode;
  return native + QStringLiteral(" / ") + english + shownCode;
}

}  // namespace

SettingsWindow::SettingsWindow(const Catalogue& language, std::span<const OptionRow> rows,
                               const PlayerOptions& current,
                               std::function<void(const PlayerOptions&, const OptionRow&)> changed,
                               QWidget* parent)
    : QDialog(parent), options_(current), changed_(std::move(changed)) {
  const QString title = Tr(language, "設定");
  setWindowTitle(title);
  setAccessibleName(title);
  setObjectName(QStringLiteral("settings"));

  auto* lines = new QWidget;
  auto* grid = new QGridLayout(lines);
  int line = 0;
  QWidget* first = nullptr;
  for (const OptionRow& row : rows) {
    QWidget* value = control(language, row);
    if (first == nullptr) first = value;
    value->setObjectName(FromUtf8(row.key));
    const QString label = Tr(language, row.label);
    const QString description = Tr(language, row.description);
    value->setAccessibleName(label);
    value->setAccessibleDescription(description);
    value->setToolTip(description);
    auto* about = new QLabel(description, this);
    about->setWordWrap(true);
    QFont smaller = about->font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.9);
    about->setFont(smaller);
    if (row.value.form.kind == OptionForm::Kind::Flag) {
      grid->addWidget(value, line, 0, 1, 2);
    } else {
      auto* name = new QLabel(label, this);
      name->setBuddy(value);
      grid->addWidget(name, line, 0);
      grid->addWidget(value, line, 1);
    }
    grid->addWidget(about, line + 1, 0, 1, 2);
    line += 2;
  }

  keys_ = new QPushButton(Tr(language, "キーとボタン") + QStringLiteral(" (F1)"), this);
  keys_->setObjectName(QStringLiteral("keys"));
  auto* close = new QPushButton(Tr(language, "閉じる"), this);
  close->setObjectName(QStringLiteral("close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // A row of their own, not a button box: a box hands its focus to its default button, so Tab
  // and the pad's Down would pass over the keys.
  auto* buttons = new QWidget(this);
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(keys_);
  row->addStretch();
  row->addWidget(close);

  // A window of its own, whatever the game's scale: as large as the lines need, within the screen
  // it opens on; the lines scroll beyond that, the buttons stay.
  grid->setRowStretch(line, 1);
  auto* scrolled = new QScrollArea(this);
  scrolled->setWidget(lines);
  scrolled->setWidgetResizable(true);
  scrolled->setFrameShape(QFrame::NoFrame);
  scrolled->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab goes from setting to setting; the area follows the focus.
  scrolled->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(scrolled);
  layout->addWidget(buttons);
  QSize wanted(lines->sizeHint().width() + scrolled->verticalScrollBar()->sizeHint().width() + 24,
               lines->sizeHint().height() + buttons->sizeHint().height() + 32);
  if (QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(wanted);
  if (first != nullptr) first->setFocus(Qt::OtherFocusReason);
}

void SettingsWindow::focusRow(std::string_view key) {
  auto* value = findChild<QWidget*>(FromUtf8(key));
  if (value == nullptr) return;
  if (auto* group = qobject_cast<QGroupBox*>(value)) {
    for (QRadioButton* choice : group->findChildren<QRadioButton*>())
      if (choice->isChecked()) value = choice;
  }
  value->setFocus(Qt::OtherFocusReason);
  if (auto* scrolled = findChild<QScrollArea*>()) scrolled->ensureWidgetVisible(value);
}

QWidget* SettingsWindow::control(const Catalogue& language, const OptionRow& row) {
  const OptionForm& form = row.value.form;
  const QString now = QString::fromStdString(row.value.print(options_));
  switch (form.kind) {
    case OptionForm::Kind::Flag: {
      auto* box = new QCheckBox(Tr(language, row.label), this);
      box->setChecked(now == QStringLiteral("true"));
      connect(box, &QCheckBox::toggled, this,
              [this, &row](bool on) { set(row, on ? QStringLiteral("true") : QStringLiteral("false")); });
      return box;
    }
    case OptionForm::Kind::WholeNumber: {
      auto* number = new QSpinBox(this);
      number->setRange(form.least, form.most);
      number->setValue(now.toInt());
      // A number typed digit by digit is taken once it is whole (Enter, or the focus leaving).
      number->setKeyboardTracking(false);
      connect(number, &QSpinBox::valueChanged, this,
              [this, &row](int value) { set(row, QString::number(value)); });
      return number;
    }
    case OptionForm::Kind::Choice:
    case OptionForm::Kind::Language: {
      // A few choices side by side, each a round button a screen reader names with its state (a
      // list's choice it does not say).
      std::vector<std::pair<QString, QString>> choices;  // shown, value
      if (form.kind == OptionForm::Kind::Choice) {
        for (const OptionForm::Choice& choice : form.choices)
          choices.emplace_back(Tr(language, choice.label), FromUtf8(choice.value));
      } else {
        for (const std::string& code : ShippedLanguages())
          choices.emplace_back(LanguageName(code), QString::fromStdString(code));
      }
      // A group, so that a screen reader names it on the way in; its label stands beside it.
      auto* group = new QGroupBox(this);
      group->setFlat(true);
      group->setStyleSheet(QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }"));
      auto* line = new QHBoxLayout(group);
      line->setContentsMargins(0, 0, 0, 0);
      auto* exclusive = new QButtonGroup(group);
      for (const auto& [shown, choice] : choices) {
        auto* button = new QRadioButton(shown, group);
        button->setObjectName(choice);
        button->setChecked(choice == now);
        exclusive->addButton(button);
        line->addWidget(button);
        connect(button, &QRadioButton::toggled, this, [this, &row, choice = choice](bool on) {
          if (on) set(row, choice);
        });
      }
      // One stop for Tab and the pad's Down, on the choice made: the arrows move among the rest.
      const auto stopOnChosen = [exclusive] {
        for (QAbstractButton* button : exclusive->buttons())
          button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
      };
      stopOnChosen();
      connect(exclusive, &QButtonGroup::buttonToggled, this, stopOnChosen);
      line->addStretch();
      return group;
    }
  }
  return nullptr;
}

void SettingsWindow::set(const OptionRow& row, const QString& value) {
  PlayerOptions changed = options_;
  const std::string text = value.toStdString();
  if (!row.value.parse(text, changed) || row.value.print(changed) == row.value.print(options_)) return;
  options_ = changed;
  if (changed_) changed_(options_, row);
}
