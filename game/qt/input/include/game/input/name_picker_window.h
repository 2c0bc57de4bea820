// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <vector>

#include "game/catalogue.h"
#include "game/keys/key_table.h"

class NameValidator;
class QLabel;
class QPushButton;
class QScrollArea;

// The record name spelt from a grid of letters, for a player with a pad and no keyboard: the
// letters the name can hold in the game's language, the name so far with how much of its limit
// it takes, and buttons to delete the last letter, to take the name (accept) and to cancel
// (reject). One button has the selection (and the keyboard focus); the D-pad or the arrow keys
// move it, wrapping at the edges, and Enter, Space or a click press a button.
class NamePickerWindow : public QDialog {
  Q_OBJECT

 public:
  // validator: what the name may hold; outlives this window. name: the name to go on from.
  NamePickerWindow(const Catalogue& language, const NameValidator& validator, const QString& name,
                   QWidget* parent);

  // Acts on a pad press in the role it plays (the confirm option already applied): the D-pad
  // moves the selection, South presses the selected button, West deletes, Start takes the name
  // and East or Back cancel.
  void press(PadButton role);

  QString name() const { return name_; }
  const QList<QPushButton*>& letterButtons() const { return letters_; }
  QPushButton& deleteButton() const { return *delete_; }
  QPushButton& okButton() const { return *ok_; }
  QPushButton& cancelButton() const { return *cancel_; }
  // The button that has the selection.
  QPushButton& selected() const { return *rows_[row_][column_]; }
  // What the picker says when it refuses a letter; empty while it has refused none.
  QString hint() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void enter(const QString& letter);
  void deleteLast();
  void moveSelection(int rows, int columns);
  void select(int row, int column);
  void showName();

  const NameValidator& validator_;
  const Catalogue& language_;
  QString name_;
  // The buttons as the grid shows them: the letters' rows, then delete, OK and cancel.
  std::vector<std::vector<QPushButton*>> rows_;
  int row_ = 0;
  int column_ = 0;
  QList<QPushButton*> letters_;
  QLabel* shownName_;
  QLabel* used_;
  QLabel* hint_;
  QScrollArea* scroll_;
  QPushButton* delete_;
  QPushButton* ok_;
  QPushButton* cancel_;
};
