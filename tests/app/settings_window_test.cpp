// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The settings window: a line for each row of the options table, labelled in the game's language,
// each change handed on at once; F2 and the pad's Back open it over the game, whose days stand
// still until it closes.
#include "game/app/settings_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <vector>

#include "game/app/game_settings.h"
#include "game/input/pad_buttons.h"
#include "game/shipped_languages.h"
#include "game/widgets/translated_text.h"
#include "game/window/high_contrast.h"
#include "game/window/main_window.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct Change {
  PlayerOptions options;
  std::string key;
};

class SettingsWindowTest : public ::testing::TestWithParam<const char*> {
 protected:
  SettingsWindow& open(std::span<const OptionRow> rows) {
    window = std::make_unique<SettingsWindow>(language, rows, PlayerOptions{},
                                              [this](const PlayerOptions& options, const OptionRow& row) {
                                                changes.push_back({options, std::string(row.key)});
                                              });
    return *window;
  }
  template <typename Control>
  Control& control(const char* key) {
    auto* found = window->findChild<Control*>(QString::fromLatin1(key));
    EXPECT_NE(found, nullptr) << key;
    return *found;
  }

  const Catalogue& language = *ShippedCatalogue(GetParam());
  std::unique_ptr<SettingsWindow> window;
  std::vector<Change> changes;
};

TEST_P(SettingsWindowTest, EveryRowOfTheTableHasAControlNamedInTheGamesLanguage) {
  // A row added to the table appears without the window's code knowing it.
  std::vector<OptionRow> rows(OptionRows().begin(), OptionRows().end());
  OptionRow added = OptionRowNamed("mute");
  added.key = "test-row";
  added.label = "音量（％）";
  rows.push_back(added);
  open(rows);
  for (const OptionRow& row : rows) {
    SCOPED_TRACE(row.key);
    auto* shown = window->findChild<QWidget*>(FromUtf8(row.key));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->accessibleName(), Tr(language, row.label));
    EXPECT_EQ(shown->accessibleDescription(), Tr(language, row.description));
    EXPECT_FALSE(shown->accessibleName().isEmpty());
    // A text a screen reader cannot tell from the others would leave the player guessing.
    if (row.value.form.kind != OptionForm::Kind::Flag) {
      bool labelled = false;
      for (QLabel* label : window->findChildren<QLabel*>()) labelled |= label->buddy() == shown;
      EXPECT_TRUE(labelled);
    }
  }
  EXPECT_EQ(window->windowTitle(), Tr(language, "設定"));
}

// Tab, as the pad's Down, goes from the first setting through every row to the keys and Close,
// and round again.
TEST_P(SettingsWindowTest, TabReachesEveryRowThenTheKeysAndClose) {
  open(OptionRows());
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QStringList reached;
  for (int i = 0; i < 40 && (reached.isEmpty() || reached.back() != QStringLiteral("scale")); ++i) {
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    reached << window->focusWidget()->objectName();
  }
  ASSERT_EQ(reached.back(), QStringLiteral("scale")) << reached.join(' ').toStdString();
  const QStringList last = reached.mid(reached.size() - 3);
  EXPECT_EQ(last, QStringList({"keys", "close", "scale"})) << reached.join(' ').toStdString();
  // A choice is one stop, on the one chosen.
  for (const char* stop : {"fullscreen", "volume", "mute", "ja", "south"})
    EXPECT_TRUE(reached.contains(stop)) << stop;
  for (const char* passed : {"en", "east"}) EXPECT_FALSE(reached.contains(passed)) << passed;
}

TEST_P(SettingsWindowTest, EachChangeIsHandedOnAtOnceWithTheWholeOptions) {
  open(OptionRows());
  control<QCheckBox>("fullscreen").setChecked(true);
  control<QSpinBox>("volume").setValue(40);
  control<QWidget>("confirm-button").findChild<QRadioButton*>(QStringLiteral("east"))->click();
  auto* english = control<QWidget>("language").findChild<QRadioButton*>(QStringLiteral("en"));
  english->click();
  // The same value again is no change.
  english->click();

  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].key, "fullscreen");
  EXPECT_TRUE(changes[0].options.fullscreen);
  EXPECT_EQ(changes[1].key, "volume");
  EXPECT_EQ(changes[1].options.volume, 40);
  EXPECT_TRUE(changes[1].options.fullscreen);
  EXPECT_EQ(changes[2].options.padConfirm, PadConfirm::East);
  EXPECT_EQ(changes[3].options.language, "en");
  EXPECT_EQ(window->options().volume, 40);
  // The range is the table's: the number cannot leave it.
  control<QSpinBox>("volume").setValue(150);
  EXPECT_EQ(window->options().volume, 100);
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsWindowTest, ::testing::Values("ja", "en"));

class GameSettingsTest : public ::testing::Test {
 protected:
  GameSettingsTest() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  bool settingsOpen() const { return settings.window() != nullptr && settings.window()->isVisible(); }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  KeyHelp keys{form};
  PlayerOptions chosen;
  std::vector<PlayerOptions> applied;
  GameSettings settings{form, keys, [this] { return chosen; },
                        [this](const PlayerOptions& options) {
                          applied.push_back(options);
                          UseHighContrast(form, options.highContrast);
                        }};
};

TEST_F(GameSettingsTest, F2OpensItOverTheGameWhoseDaysStandStillUntilItCloses) {
  QTest::mouseClick(&form.button(Control::Button1), Qt::LeftButton);  // the days run
  ASSERT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  QTest::keyClick(form.windowHandle(), Qt::Key_F2);
  ASSERT_TRUE(settingsOpen());
  EXPECT_FALSE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_FALSE(form.timer(GameTimer::Timer2)->isActive());
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings.window()));
  auto* mute = settings.window()->findChild<QCheckBox*>(QStringLiteral("mute"));
  mute->setFocus();
  QTest::keyClick(mute, Qt::Key_Space);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(applied[0].mute);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QTest::qWait(0);
  EXPECT_FALSE(settingsOpen());
  EXPECT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  EXPECT_TRUE(form.timer(GameTimer::Timer2)->isActive());
}

// High contrast is the game's at once; the window, made in one contrast, is made anew in the
// other with the focus where it was, and the days stay still throughout.
TEST_F(GameSettingsTest, HighContrastTakesTheGameAtOnceAndTheWindowIsMadeAnewInIt) {
  QTest::mouseClick(&form.button(Control::Button1), Qt::LeftButton);
  settings.open();
  const QPointer<SettingsWindow> first = settings.window();
  ASSERT_TRUE(QTest::qWaitForWindowActive(first));
  first->findChild<QCheckBox*>(QStringLiteral("high-contrast"))->click();
  EXPECT_TRUE(UsesHighContrast(form));
  QTRY_VERIFY(settingsOpen() && settings.window() != first.data());
  QTRY_VERIFY(first.isNull());
  SettingsWindow* again = settings.window();
  EXPECT_EQ(again->palette().color(QPalette::Window), QColor(255, 255, 255));
  ASSERT_NE(again->focusWidget(), nullptr);
  EXPECT_EQ(again->focusWidget()->objectName(), QStringLiteral("high-contrast"));
  EXPECT_FALSE(form.timer(GameTimer::Timer1)->isActive());
  again->reject();
  QTest::qWait(0);
  EXPECT_TRUE(form.timer(GameTimer::Timer1)->isActive());
}

TEST_F(GameSettingsTest, ThePadsBackOpensItEastClosesItAndItsButtonLeadsToTheKeys) {
  PressPadButton(form, PadButton::Back, [this] { settings.open(); });
  ASSERT_TRUE(settingsOpen());
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings.window()));
  PressPadButton(form, PadButton::East);
  QTest::qWait(0);
  EXPECT_FALSE(settingsOpen());

  settings.open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings.window()));
  settings.window()->keysButton().click();
  QTest::qWait(0);
  EXPECT_FALSE(settingsOpen());
  ASSERT_NE(keys.window(), nullptr);
  EXPECT_TRUE(keys.window()->isVisible());
}

TEST_F(GameSettingsTest, ThePadsDPadMovesAmongTheSettingsAndChangesThem) {
  settings.open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(settings.window()));
  // The focus starts on the scale: Right steps it up; Down moves to full screen, which Right turns
  // on; Up and Left step the scale back down.
  for (PadButton pressed :
       {PadButton::Right, PadButton::Down, PadButton::Right, PadButton::Up, PadButton::Left})
    PressPadButton(form, pressed);
  ASSERT_EQ(applied.size(), 3u);
  EXPECT_EQ(applied[0].scale, 2);
  EXPECT_TRUE(applied[1].fullscreen);
  EXPECT_EQ(applied[2].scale, 1);
  EXPECT_TRUE(applied[2].fullscreen);
  // A setting's choices: Right takes the next one.
  settings.window()
      ->findChild<QWidget*>(QStringLiteral("confirm-button"))
      ->findChild<QRadioButton*>(QStringLiteral("south"))
      ->setFocus();
  PressPadButton(form, PadButton::Right);
  ASSERT_EQ(applied.size(), 4u);
  EXPECT_EQ(applied[3].padConfirm, PadConfirm::East);
}

}  // namespace
