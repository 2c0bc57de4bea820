// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The main window's controls as the layout gives them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "game/widgets/bar_gauge.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/title_texts.h"
#include "game/window/main_window.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

// The expected families are compared with the family QFontInfo resolves, so a row fails when the
// platform substitutes another face for the one the window asks for.
const QString kPGothic = QStringLiteral("IPAPGothic");
const QString kPMincho = QStringLiteral("IPAPMincho");
const QString kGothic = QStringLiteral("IPAGothic");

class LayoutTest : public ::testing::Test {
 protected:
  // Looks the name up anywhere under the window and logs a non-fatal failure carrying the name
  // when nothing is found, but still returns the null pointer; callers that dereference the result
  // guard it with their own ASSERT.
  template <typename T = QWidget>
  T* find(const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // The folder is declared before the window because members are built in declaration order and
  // the window reads folder.path() when it is constructed; the folder is also destroyed after the
  // window.
  RuntimeFolder folder;
  GameInWindow form{folder.path()};
};

TEST_F(LayoutTest, WindowIsFixedCentredAndTitled) {
  // Size, minimum and maximum are all 455x351, so the window cannot be resized, and neither
  // minimise nor maximise is offered.
  EXPECT_EQ(form.size(), QSize(455, 351));
  EXPECT_EQ(form.minimumSize(), QSize(455, 351));
  EXPECT_EQ(form.maximumSize(), QSize(455, 351));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ザムリザムリヨルネピア　ver1.0 Zeru Works"));
  Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // The centre is compared with the screen's available geometry, the area left free of panels, not
  // its full geometry.
  EXPECT_EQ(form.geometry().center(), form.screen()->availableGeometry().center());
  EXPECT_EQ(QFontInfo(form.font()).family(), kPGothic);
  // pixelSize() returns -1 for a font sized in points, so this also requires the window font to be
  // set in pixels.
  EXPECT_EQ(form.font().pixelSize(), 12);
  EXPECT_EQ(QApplication::applicationName(), QStringLiteral("zeru"));
}

// One expected line per control; visible is compared with isVisibleTo(parent), so it describes the
// control's own shown state whether or not the window is ever shown.
struct ControlRow {
  const char* name;
  QRect geometry;
  QString family;  // as resolved
  int pixels;
  bool bold;
  bool italic;
  QString text;
  QString hint;
  bool visible;
  bool enabled;
};

TEST_F(LayoutTest, EveryControlHasItsPlaceFontTextAndState) {
  const ControlRow rows[] = {
      {"moji_l", {0, 204, 273, 101}, kPMincho, 16, false, false, MojiTitleText(), {}, true, true},
      {"state_l", {276, 0, 177, 201}, kGothic, 16, true, false, StateTitleText(), {}, true, true},
      {"stage_l", {0, 184, 273, 17}, kPGothic, 13, true, false, {}, {}, true, true},
      {"score_l",
       {0, 308, 273, 16},
       kPGothic,
       16,
       true,
       false,
       "It's too Far,Don't remenber yours....",
       {},
       true,
       true},
      {"hi_l",
       {0, 336, 453, 12},
       kPGothic,
       12,
       true,
       false,
       "whrer is here ? Why am I here ? GO! GO! still destroy my body !!!!!!!!!!!!!!!",
       {},
       true,
       true},
      {"time_l", {0, 172, 273, 17}, kPGothic, 13, true, false, {}, {}, true, true},
      {"bouken_b",
       {276, 204, 177, 33},
       kPGothic,
       13,
       true,
       false,
       "冒険！！！",
       "このボタン１つで世界の謎を全て解き明かせ!!",
       true,
       false},
      {"Button1", {276, 308, 177, 25}, kPGothic, 13, true, true, "ＲｅＳＴＡＲＴ !!!", {}, true, true},
      {"magic_b",
       {276, 240, 177, 33},
       kPGothic,
       13,
       true,
       false,
       "魔法で回復！！！",
       "MPを２消費してHPを１回復する。",
       true,
       false},
      {"entry_box", {0, 0, 273, 201}, kPGothic, 13, true, true, "NEW RECORD !!!!!", {}, false, true},
      {"shop_b",
       {276, 276, 177, 29},
       kPGothic,
       13,
       true,
       false,
       "★ショッピング",
       "買い物をするとお金は0になる。高い所持金の状態で買うほど、いい品物が入手可能だ。",
       true,
       false},
      {"tokkun_b",
       {276, 276, 177, 29},
       kPGothic,
       13,
       true,
       false,
       "修行(-20G)",
       "修行は1回２０Ｇ必要。１回行えばこのボタンは消える。",
       false,
       false},
      {"BitBtn1", {68, 364, 85, 29}, kPGothic, 12, false, false, "BitBtn1", {}, true, true},
      {"Label10", {20, 32, 161, 19}, kPGothic, 19, true, true, "新記録達成！！！", {}, true, true},
      {"Label12", {20, 52, 222, 19}, kPGothic, 19, true, true, "ENTRY YOUR NAME！！", {}, true, true},
      {"Label13",
       {4, 176, 129, 29},
       kPGothic,
       11,
       true,
       true,
       "インターネットランキングにチャレンジしよう!!",
       {},
       true,
       true},
      {"Label1", {4, 128, 265, 29}, kPGothic, 11, true, true, CreditsLineText(), {}, true, true},
      // Its name, ？？？？, is put in when the record entry first opens.
      {"entry_l", {48, 92, 177, 27}, kPMincho, 21, true, true, {}, {}, true, true},
      {"Button2", {168, 172, 101, 25}, kPGothic, 13, true, true, "OK !!!", {}, true, true},
      {"Button3", {168, 144, 101, 25}, kPGothic, 13, true, true, "ＴＩＰＳ", {}, true, true},
  };
  // SCOPED_TRACE puts the control's name on every failure inside the loop, so a mismatch in the
  // long table points to its row.
  for (const ControlRow& row : rows) {
    SCOPED_TRACE(row.name);
    QWidget* widget = find(row.name);
    // Stops this test at the first missing control, because every following line dereferences
    // widget.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), row.geometry);
    QFontInfo font(widget->font());
    EXPECT_EQ(font.family(), row.family);
    // The pixel size comes from the widget's own font, not from QFontInfo, so every control's font
    // must be set in pixels for its row to match.
    EXPECT_EQ(widget->font().pixelSize(), row.pixels);
    EXPECT_EQ(font.bold(), row.bold);
    EXPECT_EQ(font.italic(), row.italic);
    QString text;
    // The four casts are tried in turn and whichever matches supplies the text; a widget of none
    // of these kinds compares as an empty string, which is what rows written with {} expect.
    if (auto* label = dynamic_cast<LayoutLabel*>(widget)) text = label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) text = button->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget)) text = box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    EXPECT_EQ(text, row.text);
    EXPECT_EQ(widget->toolTip(), row.hint);
    // entry_box and tokkun_b are the two rows expected hidden; every other control must be shown
    // within its parent.
    EXPECT_EQ(widget->isVisibleTo(widget->parentWidget()), row.visible);
    EXPECT_EQ(widget->isEnabled(), row.enabled);
  }
}

// The runs are counted exactly (75 ideographic spaces U+3000, then 5 ASCII spaces, and so on), so
// any trimming or collapsing of blanks in the title texts fails this test.
TEST_F(LayoutTest, TitleTextsCarryTheirRunsOfBlanksAndTheCredit) {
  QString moji = QStringLiteral("ﾌｶｸ、ﾌｶｸ、ｺﾉﾎｺﾗﾉ、日ﾉ光果ﾃﾙﾊﾞｼｮﾍ") + QString(75, QChar(0x3000)) +
                 QString(5, ' ') + QStringLiteral("ザムリザムリヨルネピア") + QString(9, ' ') +
                 QStringLiteral("PRESENTED BY Zeru Works");
  EXPECT_EQ(MojiTitleText(), moji);
  QString state = QStringLiteral("Braver Zamuri-Zamuri    －ﾄﾞｺﾏﾃﾞﾂﾂﾞｸﾉﾀﾞﾛｳ ? －2000/04") + QString(11, ' ') +
                  QStringLiteral("－created") + QString(11, ' ') + QStringLiteral("－From Zeru Works") +
                  QString(8, ' ') + QString(12, '.') + QString(5, ' ') + QString(15, '.') + QString(14, ' ') +
                  QString(6, '.') + QString(13, ' ') + QString(7, '.') + QString(12, ' ') + QString(8, '.') +
                  QStringLiteral(" Explorer !!!!!!!!!! Yet,body not broken");
  EXPECT_EQ(StateTitleText(), state);
  // Only two substrings of the credits line are checked, not the whole line.
  EXPECT_TRUE(CreditsLineText().contains(QStringLiteral("Zeru Works")));
  EXPECT_TRUE(CreditsLineText().contains(QStringLiteral("2000")));
}

// A default-constructed QColor is invalid, and an invalid fill means the label is expected to be
// transparent; its palette is then not checked.
struct LabelLookRow {
  const char* name;
  QColor text;
  QColor fill;  // invalid: transparent
  Qt::AlignmentFlag alignment;
  bool wordWrap;
};

TEST_F(LayoutTest, LabelsHaveTheirColoursAlignmentAndWrapping) {
  const QColor none;
  const LabelLookRow rows[] = {
      {"moji_l", QColor(255, 255, 255), QColor(0, 0, 0), Qt::AlignLeft, true},
      {"state_l", QColor(0, 255, 0), QColor(0, 0, 160), Qt::AlignLeft, true},
      {"stage_l", QColor(255, 0, 255), none, Qt::AlignRight, false},
      {"score_l", QColor(0, 0, 255), QColor(180, 180, 218), Qt::AlignLeft, false},
      {"hi_l", QColor(0, 0, 128), QColor(128, 128, 192), Qt::AlignLeft, false},
      {"time_l", QColor(255, 0, 255), none, Qt::AlignRight, false},
      {"Label10", QColor(255, 0, 255), QColor(0, 0, 0), Qt::AlignLeft, false},
      {"Label12", QColor(255, 0, 255), QColor(0, 0, 0), Qt::AlignLeft, false},
      {"Label13", QColor(255, 0, 255), none, Qt::AlignLeft, true},
      {"Label1", QColor(255, 0, 255), none, Qt::AlignLeft, true},
  };
  for (const LabelLookRow& row : rows) {
    SCOPED_TRACE(row.name);
    auto* label = dynamic_cast<LayoutLabel*>(find(row.name));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textColor(), row.text);
    // Transparency must be exactly the inverse of fill validity, so a label with a fill must not
    // also be transparent.
    EXPECT_EQ(label->isTransparent(), !row.fill.isValid());
    if (row.fill.isValid()) {
      // The fill is read from the QPalette::Window role, so an opaque label has to carry its
      // background colour in its palette.
      EXPECT_EQ(label->palette().color(QPalette::Window), row.fill);
    }
    EXPECT_EQ(label->horizontalAlignment(), row.alignment);
    EXPECT_EQ(label->wordWrap(), row.wordWrap);
  }
}

// score_ll expects an invalid control colour, meaning none is set, while both other gauges share
// the same background and control colours.
TEST_F(LayoutTest, GaugesHaveTheirRangeProgressAndColours) {
  struct Row {
    const char* name;
    int32_t max;
    QColor bar, background, control;
  } rows[] = {
      {"score_ll", 18000, QColor(0, 0, 255), QColor(0, 164, 242), QColor()},
      {"hp_l", 100, QColor(255, 0, 128), QColor(128, 128, 255), QColor(255, 128, 192)},
      {"mp_l", 100, QColor(128, 0, 255), QColor(128, 128, 255), QColor(255, 128, 192)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto* gauge = dynamic_cast<BarGauge*>(find(row.name));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->maxValue(), row.max);
    // Every gauge starts at progress 30 whatever its maximum, whether 18000 or 100.
    EXPECT_EQ(gauge->progress(), 30);
    EXPECT_EQ(gauge->colors().bar, row.bar);
    EXPECT_EQ(gauge->colors().background, row.background);
    EXPECT_EQ(gauge->colors().control, row.control);
  }
  EXPECT_EQ(find("score_ll")->geometry(), QRect(0, 324, 273, 9));
  EXPECT_EQ(find("hp_l")->geometry(), QRect(368, 34, 85, 11));
  EXPECT_EQ(find("mp_l")->geometry(), QRect(368, 50, 85, 11));
}

TEST_F(LayoutTest, PicturesAreInPlaceAndTheTitleIsHeldHidden) {
  auto* cg = dynamic_cast<PictureBox*>(find("cg"));
  auto* bak = dynamic_cast<PictureBox*>(find("bak"));
  ASSERT_NE(cg, nullptr);
  ASSERT_NE(bak, nullptr);
  EXPECT_EQ(cg->geometry(), QRect(0, 0, 273, 200));
  EXPECT_FALSE(cg->stretch());
  EXPECT_TRUE(cg->isVisibleTo(&form));
  // bak starts at x 464, beyond the 455-pixel-wide window, and is also hidden, yet it already
  // holds a 320x256 picture.
  EXPECT_EQ(bak->geometry(), QRect(464, 68, 25, 25));
  EXPECT_FALSE(bak->isVisibleTo(&form));
  EXPECT_EQ(bak->picture().size(), QSize(320, 256));
}

// QWidget::raise and lower reorder children(), so this list is the stacking order from bottom to
// top as well as the order of creation.
TEST_F(LayoutTest, ControlsAreStackedInCreationOrder) {
  QStringList order;
  for (QObject* child : form.children()) {
    // Non-widget children such as timers are skipped; only widgets are stacked.
    if (child->isWidgetType()) order << child->objectName();
  }
  EXPECT_EQ(order, QStringList({"moji_l", "state_l", "cg", "stage_l", "score_l", "hi_l", "score_ll", "time_l",
                                "hp_l", "mp_l", "bak", "bouken_b", "Button1", "magic_b", "entry_box",
                                "shop_b", "tokkun_b", "BitBtn1", "focus_marker"}));
  QStringList inBox;
  for (QObject* child : find("entry_box")->children()) {
    if (child->isWidgetType()) inBox << child->objectName();
  }
  // Controls inside entry_box are its children, not the window's, so they are listed separately,
  // in their own stacking order.
  EXPECT_EQ(inBox, QStringList({"Label10", "Label12", "Label13", "Label1", "entry_l", "Button2", "Button3",
                                "name_hint"}));
}

// The focus chain is walked from bouken_b, and only widgets that accept Tab focus are recorded.
TEST_F(LayoutTest, TabOrderFollowsTheLayout) {
  QStringList chain;
  QWidget* start = find("bouken_b");
  QWidget* widget = start;
  do {
    if (widget->focusPolicy() & Qt::TabFocus) chain << widget->objectName();
    widget = widget->nextInFocusChain();
  } while (widget != start && chain.size() < 20);
  EXPECT_EQ(chain, QStringList({"bouken_b", "Button1", "magic_b", "entry_l", "Button3", "Button2", "tokkun_b",
                                "shop_b", "BitBtn1"}));
}

TEST_F(LayoutTest, GlyphButtonsShowTheirGlyphAndPlainButtonsNone) {
  // These four buttons load glyph images from the runtime folder and show them at 24x24.
  for (const char* name : {"bouken_b", "magic_b", "shop_b", "tokkun_b"}) {
    SCOPED_TRACE(name);
    auto* button = find<QPushButton>(name);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(24, 24));
  }
  for (const char* name : {"Button1", "BitBtn1", "Button2", "Button3"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(find<QPushButton>(name)->icon().isNull());
  }
}

// This test builds its own window because the glyph files have to be removed before construction,
// which the fixture would already have done.
TEST(LayoutWithoutGlyphs, ButtonsShowTheirCaptionAlone) {
  RuntimeFolder folder;
  for (const char* glyph : {"cg/glyph_sword.bmp", "cg/glyph_moon.bmp", "cg/glyph_book.bmp"})
    folder.remove(glyph);
  GameInWindow form(folder.path());
  auto* bouken = form.findChild<QPushButton*>("bouken_b");
  ASSERT_NE(bouken, nullptr);
  EXPECT_TRUE(bouken->icon().isNull());
  // Without its glyph the button keeps the same caption; only the icon is missing.
  EXPECT_EQ(bouken->text(), QStringLiteral("冒険！！！"));
}

TEST_F(LayoutTest, TimersStartAsTheLayoutSays) {
  QTimer* timer1 = form.timer(GameTimer::Timer1);
  QTimer* timer2 = form.timer(GameTimer::Timer2);
  QTimer* timer3 = form.timer(GameTimer::Timer3);
  // Intervals are in milliseconds; Timer3 (5 ms) is the only timer already running when the window
  // is built.
  EXPECT_EQ(timer1->interval(), 3000);
  EXPECT_FALSE(timer1->isActive());
  EXPECT_EQ(timer2->interval(), 10);
  EXPECT_FALSE(timer2->isActive());
  EXPECT_EQ(timer3->interval(), 5);
  EXPECT_TRUE(timer3->isActive());
}

// QFontMetrics::inFont checks that the font has a glyph for each character; the sample mixes kana,
// kanji, half-width katakana and full-width punctuation.
TEST_F(LayoutTest, JapaneseTextHasGlyphsInTheLayoutFonts) {
  for (const char* name : {"moji_l", "state_l", "Label10", "entry_l"}) {
    SCOPED_TRACE(name);
    QFontMetrics metrics(find(name)->font());
    for (QChar c : QStringLiteral("ザムリ新記録達成？ﾌｶｸ－"))
      EXPECT_TRUE(metrics.inFont(c)) << int{c.unicode()};
  }
}

}  // namespace
