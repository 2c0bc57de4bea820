// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/name_picker_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "game/widgets/name_validator.h"
#include "game/widgets/translated_text.h"

namespace {

// A run of letters that begins a row of its own in the grid.
struct LetterRun {
  // Both ends of the run are included.
  char32_t first;
  char32_t last;
};

// Hiragana, katakana with the long vowel mark, and the full-width letters and digits: two bytes
// each in code page 932.
constexpr LetterRun kJapaneseLetters[] = {
    {U'ぁ', U'ん'}, {U'ァ', U'ヶ'}, {U'ー', U'ー'}, {U'Ａ', U'Ｚ'}, {U'ａ', U'ｚ'}, {U'０', U'９'},
};
// The space is a run of one, so it sits alone on the last letter row.
constexpr LetterRun kLatinLetters[] = {{U'A', U'Z'}, {U'a', U'z'}, {U'0', U'9'}, {U' ', U' '}};
// A run longer than the column count wraps onto further rows. For example, 26 capitals, all
// accepted, fill two rows of 13.
constexpr int kJapaneseColumns = 16;
constexpr int kLatinColumns = 13;

bool IsSpace(const QString& letter) { return letter == QStringLiteral(" "); }

}  // namespace

// Builds the letter rows into `rows_` and appends the control row last. It filters every button
// for arrows and focus, then selects (0, 0). When the validator accepts no letter, `rows_` holds
// only the control row, and the first selection is the delete button.
NamePickerWindow::NamePickerWindow(const Catalogue& language, const NameValidator& validator,
                                   const QString& name, QWidget* parent)
    : QDialog(parent),
      validator_(validator),
      language_(language),
      name_(name),
      shownName_(new QLabel(this)),
      used_(new QLabel(this)),
      hint_(new QLabel(this)),
      scroll_(new QScrollArea(this)),
      delete_(new QPushButton(Tr(language, "一字消す"), this)),
      ok_(new QPushButton(QStringLiteral("OK !!!"), this)),
      cancel_(new QPushButton(Tr(language, "やめる"), this)) {
  const QString title = Tr(language, "名前の文字を選ぶ");
  setWindowTitle(title);
  setAccessibleName(title);
  setObjectName(QStringLiteral("name_picker"));

  shownName_->setAccessibleName(Tr(language, "名前"));
  shownName_->setTextFormat(Qt::PlainText);
  QFont large = shownName_->font();
  large.setPointSizeF(large.pointSizeF() * 1.6);
  shownName_->setFont(large);
  // The hint gets its accessible name again each time a letter is refused.
  hint_->setAccessibleName(hint_->text());
  hint_->hide();

  auto* grid = new QWidget(scroll_);
  auto* letterGrid = new QGridLayout(grid);
  letterGrid->setSpacing(2);
  const std::span<const LetterRun> runs =
      language.isJapanese() ? std::span<const LetterRun>(kJapaneseLetters) : std::span<const LetterRun>(kLatinLetters);
  const int columns = language.isJapanese() ? kJapaneseColumns : kLatinColumns;
  for (const LetterRun& run : runs) {
    for (char32_t codePoint = run.first; codePoint <= run.last; ++codePoint) {
      const QString letter = QString::fromUcs4(&codePoint, 1);
      // Only what the name field itself would take.
      if (!validator.accepts(letter)) continue;
      // A new row starts for the first letter of each run or when the last row is full. The
      // button's grid cell is then the current row count minus one and the row's length before the
      // push, so grid positions and `rows_` indices stay the same.
      if (rows_.empty() || codePoint == run.first || static_cast<int>(rows_.back().size()) == columns)
        rows_.emplace_back();
      auto* button = new QPushButton(IsSpace(letter) ? Tr(language, "空白") : letter, grid);
      button->setAccessibleName(button->text());
      button->setProperty("letter", letter);
      button->setMinimumSize(36, 32);
      connect(button, &QPushButton::clicked, this, [this, letter] { enter(letter); });
      letterGrid->addWidget(button, static_cast<int>(rows_.size()) - 1, static_cast<int>(rows_.back().size()));
      rows_.back().push_back(button);
      letters_.push_back(button);
    }
  }
  scroll_->setWidget(grid);
  scroll_->setWidgetResizable(true);
  scroll_->setAccessibleName(title);
  // The selection is the keyboard focus: the scrolling area itself takes none.
  scroll_->setFocusPolicy(Qt::NoFocus);

  // Because the control row comes last, Down from the last letter row reaches it, and Up from the
  // first letter row wraps to it.
  rows_.push_back({delete_, ok_, cancel_});
  for (QPushButton* button : {delete_, ok_, cancel_}) button->setAccessibleName(button->text());
  connect(delete_, &QPushButton::clicked, this, [this] { deleteLast(); });
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Every button is filtered, so arrow keys and focus changes on any of them reach eventFilter.
  for (const std::vector<QPushButton*>& row : rows_)
    for (QPushButton* button : row) button->installEventFilter(this);

  auto* controls = new QHBoxLayout;
  controls->addWidget(delete_);
  controls->addStretch();
  controls->addWidget(ok_);
  controls->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(shownName_);
  layout->addWidget(used_);
  layout->addWidget(hint_);
  layout->addWidget(scroll_, 1);
  layout->addLayout(controls);

  showName();
  // The selection is applied again in showEvent, so the selected button holds the focus once the
  // window is shown.
  select(0, 0);

  // A window of its own, whatever the game's scale, within the screen it opens on; the letters
  // scroll beyond that.
  QSize wanted(760, 560);
  if (QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(wanted);
}

// North does nothing in the picker. All other roles act through a button's click, so a disabled
// button ignores them as it would a click.
void NamePickerWindow::press(PadButton role) {
  switch (role) {
    case PadButton::Up:
      moveSelection(-1, 0);
      break;
    case PadButton::Down:
      moveSelection(1, 0);
      break;
    case PadButton::Left:
      moveSelection(0, -1);
      break;
    case PadButton::Right:
      moveSelection(0, 1);
      break;
    case PadButton::South:
      selected().click();
      break;
    case PadButton::West:
      delete_->click();
      break;
    case PadButton::Start:
      ok_->click();
      break;
    case PadButton::East:
    case PadButton::Back:
      cancel_->click();
      break;
    case PadButton::North:
      break;
  }
}

void NamePickerWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  select(row_, column_);
}

QString NamePickerWindow::hint() const { return hint_->isVisibleTo(this) ? hint_->text() : QString(); }

// A FocusIn from a click or Tab updates `row_` and `column_` and still lets the button take the
// focus. Arrow keys are eaten and turned into grid moves; Enter and Space pass on to the button.
bool NamePickerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // A click or Tab moved the selection.
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row)
      for (int column = 0; column < static_cast<int>(rows_[row].size()); ++column)
        if (rows_[row][column] == watched) {
          row_ = row;
          column_ = column;
        }
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
      moveSelection(-1, 0);
      return true;
    case Qt::Key_Down:
      moveSelection(1, 0);
      return true;
    case Qt::Key_Left:
      moveSelection(0, -1);
      return true;
    case Qt::Key_Right:
      moveSelection(0, 1);
      return true;
    default:
      return false;
  }
}

// The whole longer name is checked, not just the letter. On refusal, the name stays as it was and
// the hint is shown until the next change.
void NamePickerWindow::enter(const QString& letter) {
  const QString longer = name_ + letter;
  if (!validator_.accepts(longer)) {
    // The letters offered are all held, so only the limit refuses one.
    hint_->setText(Tr(language_, "名前は半角10文字、全角5文字まで"));
    hint_->setAccessibleName(hint_->text());
    hint_->show();
    return;
  }
  name_ = longer;
  showName();
}

// A letter stored as a surrogate pair is removed whole, so no lone half is left behind. An empty
// name is left alone.
void NamePickerWindow::deleteLast() {
  if (name_.isEmpty()) return;
  const bool pair = name_.size() >= 2 && name_.back().isLowSurrogate() && name_[name_.size() - 2].isHighSurrogate();
  name_.chop(pair ? 2 : 1);
  showName();
}

// Moves wrap in both directions. For example, Up from row 0 of 4 rows gives ((0-1)%4+4)%4 = 3, and
// Left from column 0 of 13 gives 12. A vertical move clamps the column to the new row's width, so
// column 12 moving Down onto the 3-button control row lands on column 2.
void NamePickerWindow::moveSelection(int rows, int columns) {
  const int rowCount = static_cast<int>(rows_.size());
  const int row = ((row_ + rows) % rowCount + rowCount) % rowCount;
  const int width = static_cast<int>(rows_[row].size());
  const int column = rows != 0 ? std::min(column_, width - 1) : ((column_ + columns) % width + width) % width;
  select(row, column);
}

// Letter buttons sit in the scrolled grid and are scrolled into view. The control buttons are
// children of the dialog itself and need no scrolling.
void NamePickerWindow::select(int row, int column) {
  row_ = row;
  column_ = column;
  QPushButton& button = selected();
  button.setFocus(Qt::OtherFocusReason);
  if (button.parentWidget() != this) scroll_->ensureWidgetVisible(&button);
}

// Any change to the name hides the hint, so a refusal shows only until the next letter or
// deletion. The count is the name's code page 932 bytes; for example, "あA" counts 2 + 1 = 3.
void NamePickerWindow::showName() {
  hint_->hide();
  shownName_->setText(name_);
  const QString used = Tr(language_, "半角10文字のうち%s文字分")
                           .replace(QStringLiteral("%s"), QString::number(NameValidator::Cp932Bytes(name_)));
  used_->setText(Tr(language_, "名前は半角10文字、全角5文字まで") + QStringLiteral("\n") + used);
}
