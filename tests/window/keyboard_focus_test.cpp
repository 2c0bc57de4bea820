// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The keyboard alone: Tab runs round the game's controls the same way whatever shows the game,
// and the record entry never leaves the focus on a control the player cannot see.
#include "game/window/keyboard_focus.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "game/cp932.h"
#include "game/display/game_display.h"
#include "game/widgets/layout_label.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

QWidget* Named(QWidget& form, const char* name) { return form.findChild<QWidget*>(QString::fromLatin1(name)); }

struct Showing {
  int scale;
  bool fullscreen;
};

class KeyboardFocusTest : public ::testing::TestWithParam<Showing> {
 protected:
  void SetUp() override {
    display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&display.window()));
    display.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&display.window()));
  }

  // Presses the key in the shown window and names the control that has the focus then.
  QString press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(display.window().windowHandle(), key, modifiers);
    QWidget* focus = form.focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
  }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  GameDisplay display{form, PlayerOptions{GetParam().scale, GetParam().fullscreen, false}, nullptr};
  KeyboardFocus focus{form};
};

TEST_P(KeyboardFocusTest, TabAndShiftTabWrapRoundTheVisibleControls) {
  ASSERT_EQ(form.focusWidget(), Named(form, "Button1"));
  // Title screen: restart and the hidden record reset are the only enabled controls.
  EXPECT_EQ(press(Qt::Key_Tab), "BitBtn1");
  EXPECT_EQ(press(Qt::Key_Tab), "Button1");
  EXPECT_EQ(press(Qt::Key_Backtab), "BitBtn1");
  EXPECT_EQ(press(Qt::Key_Tab, Qt::ShiftModifier), "Button1");

  for (Control button : {Control::bouken_b, Control::magic_b, Control::shop_b}) form.setEnabled(button, true);
  const std::vector<QString> forward = {"magic_b", "shop_b", "BitBtn1", "bouken_b", "Button1"};
  for (const QString& expected : forward) EXPECT_EQ(press(Qt::Key_Tab), expected);
  const std::vector<QString> backward = {"bouken_b", "BitBtn1", "shop_b", "magic_b", "Button1"};
  for (const QString& expected : backward) EXPECT_EQ(press(Qt::Key_Backtab), expected);
}

TEST_P(KeyboardFocusTest, ACoveredControlIsNoTabStop) {
  for (Control button : {Control::bouken_b, Control::magic_b, Control::shop_b, Control::tokkun_b})
    form.setEnabled(button, true);
  // The training offer lies over the shop, which takes no click and no focus meanwhile.
  form.setVisible(Control::tokkun_b, true);
  const std::vector<QString> offered = {"magic_b", "tokkun_b", "BitBtn1", "bouken_b", "Button1"};
  for (const QString& expected : offered) EXPECT_EQ(press(Qt::Key_Tab), expected);
  const std::vector<QString> back = {"bouken_b", "BitBtn1", "tokkun_b", "magic_b", "Button1"};
  for (const QString& expected : back) EXPECT_EQ(press(Qt::Key_Backtab), expected);
  form.setVisible(Control::tokkun_b, false);
  const std::vector<QString> uncovered = {"magic_b", "shop_b", "BitBtn1"};
  for (const QString& expected : uncovered) EXPECT_EQ(press(Qt::Key_Tab), expected);
}

TEST_P(KeyboardFocusTest, AControlShownOverTheFocusTakesIt) {
  for (Control button : {Control::shop_b, Control::tokkun_b}) form.setEnabled(button, true);
  Named(form, "shop_b")->setFocus();
  form.setVisible(Control::tokkun_b, true);  // an adventure turn offers training
  EXPECT_EQ(form.focusWidget(), Named(form, "tokkun_b"));
  form.setVisible(Control::tokkun_b, false);  // trained: the shop is seen again
  EXPECT_EQ(form.focusWidget(), Named(form, "shop_b"));
}

TEST_P(KeyboardFocusTest, ADeathPassesTheFocusFromTheDisabledButtonsToRestart) {
  for (Control button : {Control::bouken_b, Control::magic_b, Control::shop_b}) form.setEnabled(button, true);
  Named(form, "bouken_b")->setFocus();
  for (Control button : {Control::bouken_b, Control::magic_b, Control::tokkun_b, Control::shop_b})
    form.setEnabled(button, false);
  EXPECT_EQ(form.focusWidget(), Named(form, "Button1"));
}

TEST_P(KeyboardFocusTest, TheHiddenRecordResetIsMarkedAtTheWindowsEdgeWhileItHasTheFocus) {
  LayoutLabel& marker = form.focusMarker();
  EXPECT_FALSE(marker.isVisibleTo(&form));
  EXPECT_EQ(press(Qt::Key_Tab), "BitBtn1");
  ASSERT_TRUE(marker.isVisibleTo(&form));
  EXPECT_TRUE(form.rect().contains(marker.geometry()));
  EXPECT_EQ(marker.geometry().bottom(), form.rect().bottom());
  // Above the place of the button, which lies below the window's bottom edge.
  EXPECT_EQ(marker.x(), Named(form, "BitBtn1")->x());
  EXPECT_EQ(marker.text(), QStringLiteral("▼記録を消す"));
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&marker);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Name), Named(form, "BitBtn1")->accessibleName());
  EXPECT_EQ(press(Qt::Key_Tab), "Button1");
  EXPECT_FALSE(marker.isVisibleTo(&form));
}

TEST_P(KeyboardFocusTest, TheRecordEntryTakesTheFocusAndGivesItToRestartNotToTheRecordReset) {
  form.setVisible(Control::entry_box, true);
  ASSERT_EQ(form.focusWidget(), Named(form, "entry_l"));
  auto* name = static_cast<QLineEdit*>(Named(form, "entry_l"));
  name->clear();
  QTest::keyClicks(name, "ZERU");
  EXPECT_EQ(press(Qt::Key_Tab), "Button3");
  EXPECT_EQ(press(Qt::Key_Tab), "Button2");
  EXPECT_EQ(press(Qt::Key_Space), "Button1");
  EXPECT_FALSE(form.isVisible(Control::entry_box));
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, 6), "ZERU\r\n");
  // The hidden reset is still one Tab away, as on the title screen.
  EXPECT_EQ(press(Qt::Key_Tab), "BitBtn1");
}

TEST_P(KeyboardFocusTest, AfterTheTipsAndTheEmptyNameTheFocusIsBackInTheName) {
  form.setVisible(Control::entry_box, true);
  auto* name = static_cast<QLineEdit*>(Named(form, "entry_l"));
  name->clear();
  ModalDialogAnswerer answerer;
  EXPECT_EQ(press(Qt::Key_Tab), "Button3");
  EXPECT_EQ(press(Qt::Key_Space), "entry_l");   // the tips, closed
  EXPECT_EQ(press(Qt::Key_Return), "entry_l");  // OK with no name: refused
  ASSERT_EQ(answerer.seen().size(), 2u);
  EXPECT_EQ(answerer.seen()[1].text, QStringLiteral("名前を入力してね"));
  // The letters typed next are the name's.
  for (Qt::Key letter : {Qt::Key_A, Qt::Key_B}) press(letter);
  EXPECT_EQ(name->text(), QStringLiteral("ab"));
  EXPECT_EQ(press(Qt::Key_Return), "Button1");
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, 4), "ab\r\n");
}

INSTANTIATE_TEST_SUITE_P(EveryScale, KeyboardFocusTest,
                         ::testing::Values(Showing{1, false}, Showing{2, false}, Showing{4, false},
                                           Showing{1, true}),
                         [](const ::testing::TestParamInfo<Showing>& info) {
                           return info.param.fullscreen ? std::string("FullScreen")
                                                        : "Scale" + std::to_string(info.param.scale);
                         });

}  // namespace
