// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The name edit holds at most 10 bytes of code page 932 text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "game/shipped_languages.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/name_validator.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

class NameEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    edit = form.findChild<QLineEdit*>("entry_l");
    ASSERT_NE(edit, nullptr);
    edit->clear();
  }

  RuntimeFolder folder;
  GameInWindow form{folder.path()};
  QLineEdit* edit = nullptr;
};

struct TypingRow {
  const char* typed;
  const char* kept;
};

TEST_F(NameEditTest, TypingStopsAtTenBytesAndRefusesWhatCodePage932CannotHold) {
  const TypingRow rows[] = {
      {"abcdefghijkl", "abcdefghij"},
      {"あいうえおか", "あいうえお"},
      {"aあいうえお", "aあいうえ"},    // 9 bytes: お would make 11
      {"aあいうえおb", "aあいうえb"},  // but one more byte still fits
      {"ｱｲｳｴｵｶｷｸｹｺｻ", "ｱｲｳｴｵｶｷｸｹｺ"},   // half-width katakana take one byte
      {"a😀b", "ab"},                   // outside the code page
      {"aéb€c", "abc"},                // neither é nor € is in it
      {"①♪～", "①♪～"},                // in it, two bytes each
      {"？？？？", "？？？？"},
      {"   ", "   "},
      {"a\tb", "ab"},  // a control character would break the record file
  };
  for (const TypingRow& row : rows) {
    SCOPED_TRACE(row.typed);
    edit->clear();
    TypeText(edit, QString::fromUtf8(row.typed));
    EXPECT_EQ(edit->text(), QString::fromUtf8(row.kept));
  }
}

// What an input method does when the player confirms a conversion.
void CommitFromInputMethod(QWidget* widget, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(widget, &commit);
}

struct AliasRow {
  const char* typed;
  const char* stored;  // code page 932 bytes
};

TEST_F(NameEditTest, CharactersLinuxInputMethodsTypeAreStoredAsTheCodePageCharacterMeant) {
  const AliasRow rows[] = {
      {"\u301C", "\x81\x60"},  // wave dash
      {"\u2212", "\x81\x7C"},  // minus sign
      {"\u2016", "\x81\x61"},  // double vertical line
      {"\u2014", "\x81\x5C"},  // em dash
      {"\u00A2", "\x81\x91"},  // cent sign
      {"\u00A3", "\x81\x92"},  // pound sign
      {"\u00AC", "\x81\xCA"},  // not sign
      {"\u00A6", "\xFA\x55"},  // broken bar
      {"\uFF5E", "\x81\x60"},  // the code page's own characters stay as they are
      {"a\u301Cb\u2212", "a\x81\x60\x62\x81\x7C"},  // \x62: b
      {"\u301C\u301C\u301C\u301C\u301C\u301C", "\x81\x60\x81\x60\x81\x60\x81\x60\x81\x60"},  // 10 bytes
  };
  for (const AliasRow& row : rows) {
    SCOPED_TRACE(row.typed);
    edit->clear();
    CommitFromInputMethod(edit, QString::fromUtf8(row.typed));
    EXPECT_EQ(form.text(Control::entry_l), std::string(row.stored));
  }
}

TEST_F(NameEditTest, AFullEditRefusesATypedCharacterWhereverTheCursorIs) {
  TypeText(edit, QStringLiteral("あいうえお"));
  edit->setCursorPosition(0);
  TypeText(edit, QStringLiteral("a"));
  EXPECT_EQ(edit->text(), QStringLiteral("あいうえお"));
  EXPECT_EQ(edit->cursorPosition(), 0);
  edit->setCursorPosition(2);
  TypeText(edit, QStringLiteral("か"));
  EXPECT_EQ(edit->text(), QStringLiteral("あいうえお"));
  EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(NameEditTest, TypingOverASelectionReplacesIt) {
  TypeText(edit, QStringLiteral("あいうえお"));
  edit->selectAll();
  TypeText(edit, QStringLiteral("x"));
  EXPECT_EQ(edit->text(), QStringLiteral("x"));
}

struct PasteRow {
  const char* before;
  int cursor;
  const char* pasted;
  const char* after;
  int cursorAfter;
};

TEST_F(NameEditTest, APasteIsCutAtACharacterBoundary) {
  const PasteRow rows[] = {
      {"", 0, "あいうえおかきく", "あいうえお", 5},
      {"abc", 3, "あいうえお", "abcあいう", 6},  // 3 + 6 bytes; え would pass 10
      {"ab", 1, "あいうえお", "aあいうえb", 5},  // the pasted tail goes, the old text stays
      {"", 0, "abc😀dé€f", "abcdf", 5},
      {"ab", 2, "ｱｲｳｴｵｶｷｸｹ", "abｱｲｳｴｵｶｷｸ", 10},
      {"x", 1, "ab\ncd", "xabcd", 5},
  };
  for (const PasteRow& row : rows) {
    SCOPED_TRACE(row.pasted);
    edit->setText(QString::fromUtf8(row.before));
    edit->setCursorPosition(row.cursor);
    QApplication::clipboard()->setText(QString::fromUtf8(row.pasted));
    edit->paste();
    EXPECT_EQ(edit->text(), QString::fromUtf8(row.after));
    EXPECT_EQ(edit->cursorPosition(), row.cursorAfter);
  }
}

TEST_F(NameEditTest, TheGameReadsAndWritesTheNameAsCodePage932) {
  TypeText(edit, QStringLiteral("ｱ太郎"));
  EXPECT_EQ(form.text(Control::entry_l), std::string("\xB1\x91\xBE\x98\x59"));
  form.setText(Control::entry_l, "\x83\x5C\x83\x6D");  // ソノ
  EXPECT_EQ(edit->text(), QStringLiteral("ソノ"));
  EXPECT_EQ(form.text(Control::entry_l), std::string("\x83\x5C\x83\x6D"));
}

struct HintRow {
  const char* language;
  bool committed;  // by an input method, at once; else typed key by key
  const char* typed;
  const char* kept;
  const char* hint;  // empty: none shown
};

TEST(NameEditHint, WhatTheNameRefusesIsToldInAHint) {
  const HintRow rows[] = {
      {"ja", true, "Zoë😀Ab", "ZoAb", "「ë😀」は名前に使えません"},
      {"en", true, "Zoë😀Ab", "ZoAb", "\"ë😀\" cannot be used in a name"},
      {"en", false, "Zoë😀Ab", "ZoAb", "\"😀\" cannot be used in a name"},  // the last one refused
      {"ja", true, "aëbë", "ab", "「ë」は名前に使えません"},
      {"ja", true, "a\tb", "ab", "その文字は名前に使えません"},
      {"ja", false, "abcdefghijk", "abcdefghij", "名前は半角10文字、全角5文字まで"},
      {"en", true, "あいうえおか", "あいうえお", "A name holds 10 letters, or 5 wide ones"},
      {"ja", false, "ゼル\u301C", "ゼル～", ""},
  };
  RuntimeFolder folder;
  for (const HintRow& row : rows) {
    SCOPED_TRACE(row.typed);
    GameInWindow form(folder.path(), *ShippedCatalogue(row.language));
    form.setVisible(Control::entry_box, true);
    auto* edit = form.findChild<QLineEdit*>("entry_l");
    edit->clear();
    if (row.committed) {
      CommitFromInputMethod(edit, QString::fromUtf8(row.typed));
    } else {
      TypeText(edit, QString::fromUtf8(row.typed));
    }
    EXPECT_EQ(edit->text(), QString::fromUtf8(row.kept));
    EXPECT_EQ(form.nameHint().isVisibleTo(&form), *row.hint != '\0');
    EXPECT_EQ(form.nameHint().text(), QString::fromUtf8(row.hint));
  }
}

TEST(NameEditHint, TheHintGoesAfterAFewSeconds) {
  RuntimeFolder folder;
  GameInWindow form(folder.path());
  form.setVisible(Control::entry_box, true);
  TypeText(form.findChild<QLineEdit*>("entry_l"), QStringLiteral("€"));
  ASSERT_TRUE(form.nameHint().isVisibleTo(&form));
  // It lies over the credits line, and is gone again before the player would miss that.
  EXPECT_TRUE(form.nameHint().geometry().intersects(form.findChild<QWidget*>("Label1")->geometry()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.nameHint().isVisibleTo(&form); }, 5000));
}

TEST(NameValidatorBytes, CountsCodePage932Bytes) {
  EXPECT_EQ(NameValidator::Cp932Bytes(U'a'), 1);
  EXPECT_EQ(NameValidator::Cp932Bytes(U'ｱ'), 1);
  EXPECT_EQ(NameValidator::Cp932Bytes(U'あ'), 2);
  EXPECT_EQ(NameValidator::Cp932Bytes(U'€'), 0);
  EXPECT_EQ(NameValidator::Cp932Bytes(U'\r'), 0);
  EXPECT_EQ(NameValidator::Cp932Bytes(U'\U0001F600'), 0);
  EXPECT_EQ(NameValidator::Cp932Bytes(0xD861), 0);  // half of a surrogate pair alone
}

// Two halves of a pair, kept apart only by a character that is refused, must not meet as a
// character the record cannot hold.
TEST(NameValidatorBytes, LoneSurrogatesAreRefused) {
  const char16_t units[] = {0xD861, u'€', 0xDCDC, u'a'};
  QString input = QString::fromUtf16(units, 4);
  int pos = 4;
  NameValidator validator(10, nullptr);
  validator.validate(input, pos);
  EXPECT_EQ(input, QStringLiteral("a"));
  EXPECT_EQ(pos, 1);
}

}  // namespace
