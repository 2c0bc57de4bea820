// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The modal dialogs: captions, icons, buttons and how each way of closing answers.
#include "game/widgets/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"

namespace {

// The plain constructor makes Yes the default button and No the escape button.
TEST(ConfirmationDialog, AsksWithYesAsDefaultAndNoOnEscape) {
  ConfirmationDialog dialog(QStringLiteral("ＯＫ？"), QStringLiteral("確認"), nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("確認"));
  EXPECT_EQ(dialog.text(), QStringLiteral("ＯＫ？"));
  EXPECT_EQ(dialog.icon(), QMessageBox::Question);
  ASSERT_EQ(dialog.buttons().size(), 2);
  EXPECT_EQ(dialog.yesButton()->text(), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(dialog.noButton()->text(), QStringLiteral("いいえ(&N)"));
  EXPECT_EQ(static_cast<QAbstractButton*>(dialog.defaultButton()), dialog.yesButton());
  EXPECT_EQ(dialog.escapeButton(), dialog.noButton());
}

// Passing Default::no moves the default button to No; Escape still answers No.
TEST(ConfirmationDialog, BeforeErasingNoIsTheDefault) {
  ConfirmationDialog dialog(QStringLiteral("消しますか？"), QStringLiteral("確認"), nullptr,
                            Catalogue::Japanese(), ConfirmationDialog::Default::no);
  EXPECT_EQ(static_cast<QAbstractButton*>(dialog.defaultButton()), dialog.noButton());
  EXPECT_EQ(dialog.escapeButton(), dialog.noButton());
}

// One way of closing the dialog, with the answer ask() should give under each choice of default
// button.
struct AnswerRow {
  const char* way;
  std::function<void(QWidget*)> answer;
  bool goesOn;  // the restart's question, Yes by default
  bool erases;  // the question before erasing, No by default
};

TEST(ConfirmationDialog, OnlyNoStopsTheRestartAndOnlyYesErases) {
  // Enter and the close box follow the default button, so they answer Yes only when Yes is the
  // default. Y and a Yes click answer Yes under both defaults, while Escape, N and a No click
  // answer No under both.
  const AnswerRow rows[] = {
      {"Enter", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); }, true, false},
      {"Y", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Y); }, true, true},
      {"Escape", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, false, false},
      {"N", [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_N); }, false, false},
      {"No clicked", [](QWidget* dialog) { static_cast<ConfirmationDialog*>(dialog)->noButton()->click(); },
       false, false},
      {"Yes clicked", [](QWidget* dialog) { static_cast<ConfirmationDialog*>(dialog)->yesButton()->click(); },
       true, true},
      {"close box", [](QWidget* dialog) { dialog->close(); }, true, false},
  };
  for (const AnswerRow& row : rows) {
    SCOPED_TRACE(row.way);
    for (auto byDefault : {ConfirmationDialog::Default::yes, ConfirmationDialog::Default::no}) {
      ModalDialogAnswerer answerer(row.answer);
      ConfirmationDialog dialog(QStringLiteral("ＯＫ？"), QStringLiteral("確認"), nullptr,
                                Catalogue::Japanese(), byDefault);
      // Example: the Enter row gives true under Default::yes (goesOn) and false under Default::no
      // (erases).
      EXPECT_EQ(dialog.ask(), byDefault == ConfirmationDialog::Default::yes ? row.goesOn : row.erases);
      // Exactly one modal dialog was shown and answered, so ask() blocked once and did not hang.
      EXPECT_EQ(answerer.seen().size(), 1u);
    }
  }
}

// Both factories must give the application title, a single OK button and plain-text rendering,
// differing only in the icon.
TEST(Dialogs, PlainAndErrorDialogsCarryTheApplicationTitleAndOneOk) {
  struct Row {
    std::unique_ptr<QMessageBox> dialog;
    QMessageBox::Icon icon;
  } rows[] = {
      {MakePlainDialog(QStringLiteral("名前を入力してね"), nullptr), QMessageBox::NoIcon},
      {MakeErrorDialog(QStringLiteral("ﾌｧｲﾙが見つかりません"), nullptr), QMessageBox::Critical},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.icon);
    EXPECT_EQ(row.dialog->windowTitle(), QStringLiteral("zeru"));
    EXPECT_EQ(row.dialog->icon(), row.icon);
    ASSERT_EQ(row.dialog->buttons().size(), 1);
    EXPECT_EQ(row.dialog->buttons().front()->text(), QStringLiteral("OK"));
    // Plain text keeps a message from being read as rich text.
    EXPECT_EQ(row.dialog->textFormat(), Qt::PlainText);
  }
}

}  // namespace
