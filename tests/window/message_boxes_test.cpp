// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The modal boxes: captions, icons, buttons and how each way of closing answers.
#include "game/qt/message_boxes.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "support/modal_boxes.h"
#include "support/qt_printers.h"

namespace {

// The constructor takes the text first and the caption second, as the checks on windowTitle() and
// text() show. With Yes as the default button, Enter answers yes. With No as the escape button,
// Escape answers no.
TEST(ConfirmationBox, AsksWithYesAsDefaultAndNoOnEscape) {
  ConfirmationBox box(QStringLiteral("ＯＫ？"), QStringLiteral("確認"), nullptr);
  EXPECT_EQ(box.windowTitle(), QStringLiteral("確認"));
  EXPECT_EQ(box.text(), QStringLiteral("ＯＫ？"));
  EXPECT_EQ(box.icon(), QMessageBox::Question);
  ASSERT_EQ(box.buttons().size(), 2);
  EXPECT_EQ(box.yesButton()->text(), QStringLiteral("はい(&Y)"));
  EXPECT_EQ(box.noButton()->text(), QStringLiteral("いいえ(&N)"));
  // defaultButton() returns a QPushButton*, so it is widened to QAbstractButton* to compare it
  // with the pointer from yesButton().
  EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.yesButton());
  EXPECT_EQ(box.escapeButton(), box.noButton());
}

// One way of answering an open box: a label for the failure trace, the action done to the modal
// widget, and what ask() must return.
struct AnswerRow {
  const char* way;
  std::function<void(QWidget*)> answer;
  bool goesOn;
};

// Enter and Y accept. Escape, N and clicking No refuse. Closing the window through close() still
// counts as going on.
TEST(ConfirmationBox, OnlyNoStops) {
  const AnswerRow rows[] = {
      {"Enter", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); }, true},
      {"Y", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Y); }, true},
      {"Escape", [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
      {"N", [](QWidget* box) { QTest::keyClick(box, Qt::Key_N); }, false},
      {"No clicked", [](QWidget* box) { static_cast<ConfirmationBox*>(box)->noButton()->click(); }, false},
      {"close box", [](QWidget* box) { box->close(); }, true},
  };
  for (const AnswerRow& row : rows) {
    SCOPED_TRACE(row.way);
    // The answerer must exist before ask(), because ask() blocks in the modal loop and only the
    // answerer's timer, running inside that loop, can close the box.
    ModalBoxAnswerer answerer(row.answer);
    ConfirmationBox box(QStringLiteral("ＯＫ？"), QStringLiteral("確認"), nullptr);
    EXPECT_EQ(box.ask(), row.goesOn);
    // Exactly one recorded box shows that the answer closed the box at the first try and was not
    // repeated.
    EXPECT_EQ(answerer.seen().size(), 1u);
  }
}

TEST(MessageBoxes, PlainAndErrorBoxesCarryTheApplicationTitleAndOneOk) {
  // Each row owns its box through unique_ptr, which is why the loop below binds rows by const
  // reference instead of copying them.
  struct Row {
    std::unique_ptr<QMessageBox> box;
    QMessageBox::Icon icon;
  } rows[] = {
      {MakeMessageBox(QStringLiteral("名前を入力してね"), nullptr), QMessageBox::NoIcon},
      {MakeErrorBox(QStringLiteral("ﾌｧｲﾙが見つかりません"), nullptr), QMessageBox::Critical},
  };
  for (const Row& row : rows) {
    // The icon enum labels the trace, so a failure names the plain box (NoIcon) or the error box
    // (Critical).
    SCOPED_TRACE(row.icon);
    EXPECT_EQ(row.box->windowTitle(), QStringLiteral("zeru"));
    EXPECT_EQ(row.box->icon(), row.icon);
    ASSERT_EQ(row.box->buttons().size(), 1);
    EXPECT_EQ(row.box->buttons().front()->text(), QStringLiteral("OK"));
    // Qt::PlainText keeps the message from being read as rich text, so markup characters in it
    // show as typed.
    EXPECT_EQ(row.box->textFormat(), Qt::PlainText);
  }
}

}  // namespace
