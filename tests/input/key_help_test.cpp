// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The list of keys over the game: every row of the key table in the game's language; F1 or the
// pad's Back opens it, Escape, F1, Enter or the pad's East close it, and the days stand still
// while it is open.
#include "game/input/key_help.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>

#include "game/input/pad_buttons.h"
#include "game/keys/key_table.h"
#include "game/shipped_languages.h"
#include "game/widgets/translated_text.h"
#include "game/window/high_contrast.h"
#include "game/window/main_window.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

class KeyHelpTest : public ::testing::TestWithParam<const char*> {
 protected:
  KeyHelpTest() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  void pressOnGame(Qt::Key key) { QTest::keyClick(form.windowHandle(), key); }
  // A key to the list's widget that has the keyboard focus, as the player's key would go.
  void pressOnList(Qt::Key key) {
    ASSERT_NE(help.window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(help.window()));
    QTest::keyClick(QApplication::focusWidget(), key);
  }
  bool listOpen() const { return help.window() != nullptr && help.window()->isVisible(); }

  const Catalogue& language = *ShippedCatalogue(GetParam());
  RuntimeFolder folder;
  GameInWindow form{folder.path(), language};
  KeyHelp help{form};
};

TEST_P(KeyHelpTest, ListsEveryRowOfTheKeyTableInTheGamesLanguage) {
  help.open();
  ASSERT_TRUE(listOpen());
  KeyHelpWindow& list = *help.window();
  EXPECT_EQ(list.windowTitle(), Tr(language, "キーとボタン"));
  const QTableWidget& rows = list.rows();
  ASSERT_EQ(rows.rowCount(), static_cast<int>(KeyRows().size()));
  for (int i = 0; i < rows.rowCount(); ++i) {
    const KeyRow& row = KeyRows()[static_cast<size_t>(i)];
    SCOPED_TRACE(row.key);
    const QString key =
        row.shown.empty() ? QString::fromUtf8(row.key.data(), row.key.size()) : Tr(language, row.shown);
    EXPECT_EQ(rows.item(i, 0)->text(), key);
    EXPECT_EQ(rows.item(i, 2)->text(), Tr(language, row.does));
    if (!row.when.empty()) {
      EXPECT_EQ(rows.item(i, 1)->text(), Tr(language, row.when));
    }
  }
  const bool english = language.language() == "en";
  EXPECT_EQ(!rows.findItems(QStringLiteral("Adventure!!!"), Qt::MatchExactly).isEmpty(), english);
  EXPECT_EQ(!rows.findItems(QStringLiteral("冒険！！！"), Qt::MatchExactly).isEmpty(), !english);
  for (QWidget* control : list.findChildren<QWidget*>()) {
    if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
        << control->metaObject()->className();
  }
}

TEST_P(KeyHelpTest, F1OpensItTheDaysStandStillAndEscapeClosesIt) {
  QTest::mouseClick(&form.button(Control::Button1), Qt::LeftButton);  // a hero: the days run
  ASSERT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  pressOnGame(Qt::Key_F1);
  ASSERT_TRUE(listOpen());
  EXPECT_FALSE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_FALSE(form.timer(GameTimer::Timer2)->isActive());
  const int32_t daysLeft = form.state().my.days_left;
  QTest::qWait(300);
  EXPECT_EQ(form.state().my.days_left, daysLeft);
  pressOnList(Qt::Key_Escape);
  EXPECT_FALSE(listOpen());
  EXPECT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_TRUE(form.timer(GameTimer::Timer2)->isActive());
}

TEST_P(KeyHelpTest, F1AndEnterCloseItAndTabReachesTheCloseButton) {
  for (Qt::Key closing : {Qt::Key_F1, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(closing);
    pressOnGame(Qt::Key_F1);
    ASSERT_TRUE(listOpen());
    if (closing == Qt::Key_Return) {
      pressOnList(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), &help.window()->closeButton());
    }
    pressOnList(closing);
    QTest::qWait(0);
    EXPECT_FALSE(listOpen());
  }
}

TEST_P(KeyHelpTest, ThePadsBackOpensItAndEastClosesIt) {
  PressPadButton(form, PadButton::Back, [this] { help.open(); });
  ASSERT_TRUE(listOpen());
  ASSERT_TRUE(QTest::qWaitForWindowActive(help.window()));
  PressPadButton(form, PadButton::East);
  QTest::qWait(0);
  EXPECT_FALSE(listOpen());
}

// The list is a window of its own that fits on the screen, with the game's high contrast when
// the player chose it: dark text on white, a navy selection and the wide focus ring.
TEST_P(KeyHelpTest, FitsOnTheScreenAndTakesTheGamesHighContrast) {
  UseHighContrast(form);
  KeyHelp contrasted{form};
  contrasted.open();
  ASSERT_NE(contrasted.window(), nullptr);
  const QPalette palette = contrasted.window()->rows().palette();
  EXPECT_EQ(palette.color(QPalette::Text), QColor(0, 0, 0));
  EXPECT_EQ(palette.color(QPalette::Base), QColor(255, 255, 255));
  EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0, 0, 128));
  EXPECT_NE(contrasted.window()->closeButton().style(), QApplication::style());
  const QSize screen = form.screen()->availableGeometry().size();
  EXPECT_EQ(screen.expandedTo(contrasted.window()->size()), screen);
  contrasted.window()->reject();
}

INSTANTIATE_TEST_SUITE_P(Language, KeyHelpTest, ::testing::Values("ja", "en"));

}  // namespace
