// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The game's letter keys and its pause: a letter presses its action's button but is only a letter
// in the name field; a pause stops the days and the refresh, takes no click, and is told.
#include "game/input/game_keys.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "game/input/pad_buttons.h"
#include "game/keys/key_table.h"
#include "game/widgets/layout_label.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

// Each test gets a fresh folder and window. The window must be active before keys sent to its
// handle reach it. Every text GameKeys tells is appended to `told`.
class GameKeysTest : public ::testing::Test {
 protected:
  GameKeysTest() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  // Assumes the control is a QPushButton.
  QPushButton* button(Control which) { return static_cast<QPushButton*>(form.control(which)); }
  // The key goes to the window, so whichever widget has focus receives it, as a player's key
  // would.
  void press(Qt::Key key) { QTest::keyClick(form.windowHandle(), key); }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  QStringList told;
  GameKeys keys{form, [this](const QString& text) { told << text; }};
};

TEST_F(GameKeysTest, EachLetterPressesItsButtonButNotFromTheNameField) {
  // Disabled buttons emit no clicked signal, so these three are enabled first.
  for (Control which : {Control::bouken_b, Control::magic_b, Control::shop_b}) form.setEnabled(which, true);
  QSignalSpy adventure(button(Control::bouken_b), &QPushButton::clicked);
  QSignalSpy magic(button(Control::magic_b), &QPushButton::clicked);
  QSignalSpy shop(button(Control::shop_b), &QPushButton::clicked);
  QSignalSpy restart(button(Control::Button1), &QPushButton::clicked);
  {
    ModalDialogAnswerer answerer;  // the pictures the turns show are missing here: error boxes
    press(Qt::Key_A);
    press(Qt::Key_M);
    press(Qt::Key_S);
  }
  EXPECT_EQ(adventure.count(), 1);
  EXPECT_EQ(magic.count(), 1);
  EXPECT_EQ(shop.count(), 1);
  EXPECT_EQ(restart.count(), 0);

  // With the entry box shown and focus in the name field, every letter is typed as text. P does
  // not pause, and A does not add a second adventure click.
  form.setVisible(Control::entry_box, true);
  auto* name = static_cast<QLineEdit*>(form.control(Control::entry_l));
  name->clear();
  name->setFocus();
  for (Qt::Key letter : {Qt::Key_A, Qt::Key_M, Qt::Key_S, Qt::Key_R, Qt::Key_P}) press(letter);
  EXPECT_EQ(name->text(), QStringLiteral("amsrp"));
  EXPECT_EQ(adventure.count(), 1);
  EXPECT_EQ(restart.count(), 0);
  EXPECT_FALSE(keys.paused());
}

// The keys work as the key table says: each shortcut row's key clicks what its pad button clicks.
TEST_F(GameKeysTest, EachShortcutOfTheKeyTablePressesWhatItsPadButtonPresses) {
  for (Control which : {Control::bouken_b, Control::magic_b, Control::shop_b}) form.setEnabled(which, true);
  const Control buttons[] = {Control::bouken_b, Control::magic_b, Control::shop_b, Control::tokkun_b,
                             Control::Button1};
  // Fresh spies for each press. The result lists, in the order of `buttons`, each control that
  // emitted clicked at least once.
  auto clicked = [&](const std::function<void()>& press) {
    std::vector<Control> hit;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (Control which : buttons)
      spies.push_back(std::make_unique<QSignalSpy>(button(which), &QPushButton::clicked));
    {
      ModalDialogAnswerer answerer;
      press();
    }
    for (size_t i = 0; i < spies.size(); ++i)
      if (spies[i]->count() > 0) hit.push_back(buttons[i]);
    return hit;
  };
  int shortcuts = 0;
  for (const KeyRow& row : KeyRows()) {
    // Only rows with a pad counterpart are checked.
    if (!row.sameAsPad) continue;
    SCOPED_TRACE(row.key);
    ++shortcuts;
    const QKeySequence key = QKeySequence::fromString(QString::fromUtf8(row.key.data(), row.key.size()));
    ASSERT_FALSE(key.isEmpty());
    // Only the key of the sequence's first chord is sent, without its modifiers.
    const std::vector<Control> byKey = clicked([&] { QTest::keyClick(form.windowHandle(), key[0].key()); });
    const std::vector<Control> byPad = clicked([&] { PressPadButton(form, *row.sameAsPad); });
    EXPECT_EQ(byKey.size(), 1u);
    EXPECT_EQ(byKey, byPad);
  }
  // Fails if no row has a pad counterpart, which would leave the loop checking nothing.
  EXPECT_GT(shortcuts, 0);
}

TEST_F(GameKeysTest, APauseStopsTheDaysAndTheRefreshTakesNoClickAndIsTold) {
  QTest::mouseClick(button(Control::Button1), Qt::LeftButton);  // a hero: the days and refresh run
  ASSERT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  ASSERT_TRUE(form.timer(GameTimer::Timer2)->isActive());
  press(Qt::Key_P);
  EXPECT_TRUE(keys.paused());
  EXPECT_FALSE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_FALSE(form.timer(GameTimer::Timer2)->isActive());
  auto* notice = form.findChild<LayoutLabel*>(QStringLiteral("pause_l"));
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->isVisible());
  // The pause is told once, and with the same text the notice shows.
  EXPECT_EQ(told, QStringList{notice->text()});

  QSignalSpy adventure(button(Control::bouken_b), &QPushButton::clicked);
  // The click goes through the window rather than straight to the button, so the pause gets the
  // chance to refuse it as it would a real click.
  QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    button(Control::bouken_b)->geometry().center());
  press(Qt::Key_A);
  EXPECT_EQ(adventure.count(), 0);

  press(Qt::Key_P);
  EXPECT_FALSE(keys.paused());
  EXPECT_FALSE(notice->isVisible());
  EXPECT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_TRUE(form.timer(GameTimer::Timer2)->isActive());
  // Resuming is told too, which makes two texts in all.
  EXPECT_EQ(told.size(), 2);
}

}  // namespace
