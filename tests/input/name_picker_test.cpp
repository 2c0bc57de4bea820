// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The letter picker that spells the record name from the pad: it opens on a press that would do
// nothing while the record entry is open, offers only letters the name field takes, keeps to the
// field's limit, and its OK stores the name as the record's OK !!! does, while cancel leaves the
// field alone.
#include "game/input/name_picker.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <string>

#include "game/cp932.h"
#include "game/input/key_help.h"
#include "game/input/pad_buttons.h"
#include "game/shipped_languages.h"
#include "game/widgets/name_validator.h"
#include "game/widgets/translated_text.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

class NamePickerTest : public ::testing::Test {
 protected:
  NamePickerTest() {
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    form.setVisible(Control::entry_box, true);
  }

  // A press of the pad as the game hands it over, with `confirm` confirming.
  void press(PadButton button, PadConfirm confirm = PadConfirm::South) {
    PressPadButton(form, button, {}, confirm, &names);
  }
  NamePickerWindow& picker() {
    if (names.window() == nullptr) throw std::logic_error("the picker is not open");
    return *names.window();
  }
  bool pickerOpen() const { return names.window() != nullptr && names.window()->isVisible(); }
  QString field() const { return form.recordNameEdit().text(); }

  const Catalogue& language_ = Catalogue::Japanese();
  RuntimeFolder folder;
  GameInWindow form{folder.path(), language_};
  NamePicker names{form};
};

TEST_F(NamePickerTest, OpensOnlyOnAPressThatWouldDoNothingInTheRecordEntry) {
  KeyHelp help{form};
  PressPadButton(form, PadButton::Back, [&help] { help.open(); }, PadConfirm::South, &names);
  EXPECT_NE(help.window(), nullptr) << "Back does what it does, as ever";
  EXPECT_FALSE(pickerOpen());
  help.window()->reject();
  QTest::qWait(0);

  form.setVisible(Control::entry_box, false);
  press(PadButton::South);
  EXPECT_FALSE(pickerOpen()) << "no record entry";

  form.setVisible(Control::entry_box, true);
  press(PadButton::South);  // the adventure button is disabled on the title
  ASSERT_TRUE(pickerOpen());
  EXPECT_EQ(picker().name(), field()) << "goes on from the field's name";
  EXPECT_EQ(picker().windowTitle(), Tr(language_, "名前の文字を選ぶ"));
}

// The D-pad moves the selection through the grid (ぁあぃい... in rows of 16, then the row of
// delete, OK and cancel), wrapping at the edges; south enters the selected letter.
TEST_F(NamePickerTest, DpadChoosesSouthEntersWestDeletesAndTheSixthWideLetterIsRefused) {
  press(PadButton::South);
  ASSERT_TRUE(pickerOpen());
  for (int i = 0; i < 4; ++i) press(PadButton::West);  // the field's ？？？？
  ASSERT_EQ(picker().name(), QString());
  const struct {
    PadButton move;
    const char* letter;
  } steps[] = {{PadButton::Right, "あ"}, {PadButton::Down, "げ"}, {PadButton::Left, "け"},
               {PadButton::Up, "ぁ"},    {PadButton::Left, "ぐ"}};
  QString expected;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.letter);
    press(step.move);
    EXPECT_EQ(picker().selected().text(), QString::fromUtf8(step.letter));
    press(PadButton::South);
    expected += QString::fromUtf8(step.letter);
    EXPECT_EQ(picker().name(), expected);
  }
  EXPECT_TRUE(picker().hint().isEmpty());
  press(PadButton::South);
  EXPECT_EQ(picker().name(), expected) << "five wide letters are 10 bytes";
  EXPECT_EQ(picker().hint(), Tr(language_, "名前は半角10文字、全角5文字まで"));
  press(PadButton::West);
  EXPECT_EQ(picker().name(), expected.chopped(1));
  EXPECT_TRUE(picker().hint().isEmpty());

  press(PadButton::Up);  // from the top row's last column into the bottom row's last: cancel
  EXPECT_EQ(&picker().selected(), &picker().cancelButton());
  press(PadButton::Right);
  EXPECT_EQ(&picker().selected(), &picker().deleteButton());
  EXPECT_EQ(field(), QStringLiteral("？？？？")) << "nothing reaches the field before OK";
}

TEST_F(NamePickerTest, OkStoresTheNameAsTheRecordsOkDoes) {
  form.recordNameEdit().setText(QStringLiteral("ZE"));
  press(PadButton::South);
  ASSERT_TRUE(pickerOpen());
  press(PadButton::South);
  press(PadButton::Start);
  QTest::qWait(0);
  EXPECT_FALSE(pickerOpen());
  EXPECT_EQ(field(), QStringLiteral("ZEぁ"));
  EXPECT_FALSE(form.isVisible(Control::entry_box));
  const std::string firstLine = Sjis("ZEぁ") + "\r\n";
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, firstLine.size()), firstLine);
}

// With east confirming, east enters and south cancels, which leaves the field as it was.
TEST_F(NamePickerTest, CancelLeavesTheFieldAndTheRolesSwapWithEastConfirming) {
  form.recordNameEdit().setText(QStringLiteral("ZE"));
  const std::string stored = folder.read("dat/my.dat");
  press(PadButton::East, PadConfirm::East);
  ASSERT_TRUE(pickerOpen());
  press(PadButton::East, PadConfirm::East);
  EXPECT_EQ(picker().name(), QStringLiteral("ZEぁ"));
  press(PadButton::South, PadConfirm::East);
  QTest::qWait(0);
  EXPECT_FALSE(pickerOpen());
  EXPECT_EQ(field(), QStringLiteral("ZE"));
  EXPECT_TRUE(form.isVisible(Control::entry_box));
  EXPECT_EQ(folder.read("dat/my.dat"), stored);
}

// Keys go to the selected button, which holds the picker's keyboard focus.
TEST_F(NamePickerTest, TheKeyboardAndTheMouseWorkInItToo) {
  ModalDialogAnswerer unexpected;
  form.recordNameEdit().clear();
  names.open();
  ASSERT_TRUE(pickerOpen());
  auto key = [this](Qt::Key key) { QTest::keyClick(&picker().selected(), key); };
  key(Qt::Key_Right);
  key(Qt::Key_Down);
  EXPECT_EQ(picker().focusWidget(), &picker().selected());
  EXPECT_EQ(picker().selected().text(), QStringLiteral("げ"));
  key(Qt::Key_Return);
  key(Qt::Key_Space);
  EXPECT_EQ(picker().name(), QStringLiteral("げげ"));
  QTest::mouseClick(picker().letterButtons().front(), Qt::LeftButton);
  EXPECT_EQ(picker().name(), QStringLiteral("げげぁ"));
  QTest::mouseClick(&picker().deleteButton(), Qt::LeftButton);
  EXPECT_EQ(picker().name(), QStringLiteral("げげ"));
  key(Qt::Key_Escape);
  QTest::qWait(0);
  EXPECT_FALSE(pickerOpen());
  EXPECT_EQ(field(), QString());
  EXPECT_TRUE(unexpected.seen().empty());
}

struct OfferedCase {
  const char* language;
  const char* offered;     // each of these letters has a button
  const char* notOffered;  // none of these has one
};

class NamePickerLetters : public ::testing::TestWithParam<OfferedCase> {};

// Every letter offered is one that the name field takes on its own, checked with a validator of
// the field's limit, and every control has a name a screen reader can say.
TEST_P(NamePickerLetters, OffersOnlyWhatTheNameFieldTakesAndNamesEveryControl) {
  const OfferedCase& row = GetParam();
  const Catalogue& language = *ShippedCatalogue(row.language);
  RuntimeFolder folder;
  GameInWindow form{folder.path(), language};
  NamePicker names{form};
  names.open();
  ASSERT_NE(names.window(), nullptr);
  const NameValidator field(10, nullptr);
  QString offered;
  for (QPushButton* button : names.window()->letterButtons()) {
    const QString letter = button->property("letter").toString();
    EXPECT_TRUE(field.accepts(letter)) << letter.toStdString();
    offered += letter;
  }
  for (char32_t letter : QString::fromUtf8(row.offered).toUcs4())
    EXPECT_TRUE(offered.contains(QString::fromUcs4(&letter, 1))) << QString::fromUcs4(&letter, 1).toStdString();
  for (char32_t letter : QString::fromUtf8(row.notOffered).toUcs4())
    EXPECT_FALSE(offered.contains(QString::fromUcs4(&letter, 1))) << QString::fromUcs4(&letter, 1).toStdString();
  for (QWidget* control : names.window()->findChildren<QWidget*>()) {
    if (control->focusPolicy() == Qt::NoFocus || !control->isVisible()) continue;
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty())
        << control->metaObject()->className();
  }
  names.window()->reject();
  QTest::qWait(0);
}

INSTANTIATE_TEST_SUITE_P(Language, NamePickerLetters,
                         ::testing::Values(OfferedCase{"ja", "ぁあんァアヴヶーＡＺａｚ０９", "Aa0 ゔ漢"},
                                           OfferedCase{"en", "AZaz09 ", "あアＡ０_"}),
                         [](const auto& info) { return std::string(info.param.language); });

}  // namespace
