// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What a screen reader finds in the game's window, and what it is told: every painted control
// by its text, value or description, and each message once, whole, when it has finished typing.
#include "game/widgets/game_accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "game/cp932.h"
#include "game/shipped_languages.h"
#include "game/window/game_announcer.h"
#include "game/display/game_display.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

// Each announcement as the game tells it; the real window's test hears them over AT-SPI.
std::vector<QString>& Announced() {
  static std::vector<QString> announced;
  return announced;
}
std::vector<QString> Announcements() { return Announced(); }

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

class AccessibilityTest : public ::testing::Test {
 protected:
  AccessibilityTest() {
    InstallGameAccessibility();
    Announced().clear();
    announcer.setListener([](const QString& text) { Announced().push_back(text); });
    form.session().setAfterHandler([this] { announcer.handlerFinished(); });
  }

  LayoutLabel* label(const char* name) { return form.findChild<LayoutLabel*>(QString::fromLatin1(name)); }
  void click(const char* button) {
    QTest::mouseClick(form.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
  }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  GameAnnouncer announcer{form};
};

TEST_F(AccessibilityTest, EveryLabelGaugeAndThePictureTellWhatTheyShow) {
  click("Button1");  // a new hero: the start picture, the status, full gauges
  QTest::qWait(50);  // a few refreshes
  for (LayoutLabel* shown : form.findChildren<LayoutLabel*>()) {
    QAccessibleInterface* read = Accessible(shown);
    ASSERT_NE(read, nullptr) << shown->objectName().toStdString();
    EXPECT_EQ(read->role(), QAccessible::StaticText) << shown->objectName().toStdString();
    EXPECT_EQ(read->text(QAccessible::Name), shown->text()) << shown->objectName().toStdString();
  }
  EXPECT_EQ(Accessible(label("moji_l"))->text(QAccessible::Name), QStringLiteral("どうしますか？"));
  EXPECT_TRUE(Accessible(label("state_l"))->text(QAccessible::Name).contains(QStringLiteral("LV")));
  // The record entry's labels each say their own text, not the box's title.
  EXPECT_EQ(Accessible(label("Label10"))->text(QAccessible::Name), QStringLiteral("新記録達成！！！"));
  EXPECT_EQ(Accessible(label("Label12"))->text(QAccessible::Name), QStringLiteral("ENTRY YOUR NAME！！"));

  const tmy& my = form.state().my;
  for (auto [gauge, value, maximum] : {std::tuple{"hp_l", my.hp, my.max_hp}, std::tuple{"mp_l", my.mp, my.max_mp}}) {
    QAccessibleInterface* read = Accessible(form.findChild<QWidget*>(QString::fromLatin1(gauge)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::ProgressBar);
    QAccessibleValueInterface* values = read->valueInterface();
    ASSERT_NE(values, nullptr) << gauge;
    EXPECT_EQ(values->currentValue().toInt(), value) << gauge;
    EXPECT_EQ(values->maximumValue().toInt(), maximum) << gauge;
  }

  QAccessibleInterface* picture = Accessible(form.findChild<QWidget*>(QStringLiteral("cg")));
  EXPECT_EQ(picture->role(), QAccessible::Graphic);
  EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("旅立ちの場面"));
  EXPECT_EQ(PictureDescription("\\cg\\teki.bmp"), QStringLiteral("敵"));
  EXPECT_EQ(PictureDescription("cg/BOSS.BMP"), QStringLiteral("ボス"));
  EXPECT_EQ(PictureDescription("cg/unknown.bmp"), QString());
}

TEST(PictureDescription, SpeaksTheGamesLanguage) {
  InstallGameAccessibility(*ShippedCatalogue("en"));
  EXPECT_EQ(PictureDescription("\\cg\\teki.bmp"), QStringLiteral("An enemy"));
  InstallGameAccessibility(Catalogue::Japanese());
  EXPECT_EQ(PictureDescription("\\cg\\teki.bmp"), QStringLiteral("敵"));
}

TEST_F(AccessibilityTest, AMessageIsToldOnceWholeWhenItHasFinishedTyping) {
  click("Button1");
  ASSERT_EQ(Announcements(), std::vector<QString>{QStringLiteral("どうしますか？")});
  Announced().clear();
  click("magic_b");  // types a message of its own, enough magic or not
  const QString typed = label("moji_l")->text();
  EXPECT_TRUE(typed.endsWith(QStringLiteral("！！")) || typed.endsWith(QStringLiteral("!!")));
  EXPECT_EQ(Announcements(), std::vector<QString>{typed});
  // The refresh that follows says nothing new.
  Announced().clear();
  QTest::qWait(50);
  EXPECT_TRUE(Announcements().empty());
}

TEST_F(AccessibilityTest, TheRecordEntryOpeningIsToldWithTheMessageBeforeIt) {
  form.setText(Control::moji_l, Sjis("あなたは死んだ!!\rGAMEOVER"));
  form.setVisible(Control::entry_box, true);
  announcer.handlerFinished();
  EXPECT_EQ(Announcements(),
            std::vector<QString>{QStringLiteral("あなたは死んだ!!\nGAMEOVER\n新記録達成！！！\nENTRY YOUR NAME！！")});
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// A screen reader asks for the text after it hears of the announcement: the death's must still be
// there behind the hints that queued presses of Space raise in the name field.
TEST_F(AccessibilityTest, AnAnnouncementStaysReadableBehindABurstOfOthers) {
  announcer.announce(QStringLiteral("あなたは死んだ!!"));
  for (int hint = 0; hint < 40; ++hint) announcer.announce(QStringLiteral("名前は半角10文字、全角5文字まで"));
  QStringList readable;
  for (QObject* told : announcer.findChildren<QObject*>(QStringLiteral("announcement"))) {
    QAccessibleInterface* read = Accessible(told);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->role(), QAccessible::Notification);
    readable << read->text(QAccessible::Name);
  }
  EXPECT_EQ(readable.size(), 41);
  EXPECT_TRUE(readable.contains(QStringLiteral("あなたは死んだ!!")));
}
#endif

TEST_F(AccessibilityTest, ARefusedLetterAndTheStoredRecordAreTold) {
  form.setVisible(Control::entry_box, true);
  announcer.handlerFinished();
  Announced().clear();
  auto* name = form.findChild<QLineEdit*>(QStringLiteral("entry_l"));
  name->clear();
  for (int twice = 0; twice < 2; ++twice) TypeText(name, QStringLiteral("€"));
  EXPECT_EQ(Announcements(), std::vector<QString>(2, QStringLiteral("「€」は名前に使えません")));
  Announced().clear();
  TypeText(name, QStringLiteral("ゼル"));
  click("Button2");
  EXPECT_EQ(Announcements(), std::vector<QString>{QStringLiteral("新しい記録を保存しました")});
  // The record reset says what it does, not its name in the layout.
  QAccessibleInterface* reset = Accessible(form.findChild<QPushButton*>(QStringLiteral("BitBtn1")));
  EXPECT_EQ(reset->text(QAccessible::Name), QStringLiteral("記録を消す"));
}

TEST_F(AccessibilityTest, AnEmptyNameIsNotToldAsStored) {
  form.setVisible(Control::entry_box, true);
  announcer.handlerFinished();
  Announced().clear();
  form.findChild<QLineEdit*>(QStringLiteral("entry_l"))->clear();
  ModalDialogAnswerer answerer;
  click("Button2");
  EXPECT_EQ(answerer.seen().size(), 1u);
  EXPECT_TRUE(Announcements().empty());
}

TEST_F(AccessibilityTest, TheEnlargingScreenLeadsToTheGameAndBack) {
  GameDisplay display{form, PlayerOptions{2, false, false}, nullptr};
  display.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
  QAccessibleInterface* screen = Accessible(&display.window());
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->childCount(), 1);
  QAccessibleInterface* game = screen->child(0);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->object(), &form);
  EXPECT_EQ(screen->indexOfChild(game), 0);
  ASSERT_NE(game->parent(), nullptr);
  EXPECT_EQ(game->parent()->object(), &display.window());
  // From the screen down to a label, as a screen reader walks the tree.
  QAccessibleInterface* message = Accessible(label("moji_l"));
  EXPECT_EQ(message->parent()->object(), &form);
  EXPECT_GE(game->indexOfChild(message), 0);
}

}  // namespace
