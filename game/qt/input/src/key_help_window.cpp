// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/key_help_window.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "game/keys/key_table.h"
#include "game/widgets/translated_text.h"

namespace {

// Converts using the view's explicit size, because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The flags leave out ItemIsEditable, so a cell can be selected but never edited.
QTableWidgetItem* Cell(const QString& text) {
  auto* cell = new QTableWidgetItem(text);
  cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return cell;
}

}  // namespace

KeyHelpWindow::KeyHelpWindow(const Catalogue& language, QWidget* parent)
    : QDialog(parent), rows_(new QTableWidget(this)), close_(new QPushButton(Tr(language, "閉じる"), this)) {
  const QString title = Tr(language, "キーとボタン");
  setWindowTitle(title);
  setAccessibleName(title);
  setObjectName(QStringLiteral("key_help"));

  // There is one table row per key row, in the table's order. The three columns are the key, when
  // it works and what it does.
  const std::span<const KeyRow> table = KeyRows();
  rows_->setColumnCount(3);
  rows_->setRowCount(static_cast<int>(table.size()));
  rows_->setHorizontalHeaderLabels(
      {Tr(language, "キー・ボタン"), Tr(language, "使えるとき"), Tr(language, "働き")});
  for (int i = 0; i < rows_->rowCount(); ++i) {
    const KeyRow& row = table[static_cast<size_t>(i)];
    // A row with no shown text shows its raw key text, untranslated. An empty `when` becomes
    // "いつでも" before translation.
    rows_->setItem(i, 0, Cell(row.shown.empty() ? FromUtf8(row.key) : Tr(language, row.shown)));
    rows_->setItem(i, 1, Cell(Tr(language, row.when.empty() ? "いつでも" : row.when)));
    rows_->setItem(i, 2, Cell(Tr(language, row.does)));
  }
  rows_->setAccessibleName(title);
  rows_->verticalHeader()->hide();
  rows_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rows_->setSelectionBehavior(QAbstractItemView::SelectRows);
  rows_->setWordWrap(true);
  // Tab leaves the list for the close button instead of walking its cells.
  rows_->setTabKeyNavigation(false);
  rows_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  rows_->horizontalHeader()->setStretchLastSection(true);
  rows_->resizeRowsToContents();

  close_->setAccessibleName(close_->text());
  // As the default button, the close button takes Enter. Its click rejects the window, the same
  // end that Escape gives.
  close_->setDefault(true);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(close_, QDialogButtonBox::RejectRole);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rows_);
  layout->addWidget(buttons);

  // A window of its own, whatever the game's scale: as large as the rows need, within the screen
  // it opens on; the list scrolls beyond that.
  QSize wanted(760, 560);
  // The size is bounded to nine tenths of the available screen. A 1280×720 screen leaves 760×560
  // unchanged, while an 800×600 screen gives 720×540.
  if (QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen())
    wanted = wanted.boundedTo(screen->availableGeometry().size() * 9 / 10);
  resize(wanted);
}
