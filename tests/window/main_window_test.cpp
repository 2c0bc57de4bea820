// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The main window as the rules see it, and the life of the program through its controls.
#include "game/window/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstddef>
#include <iterator>
#include <set>
#include <string>

#include "game/cp932.h"
#include "game/shipped_languages.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/title_texts.h"
#include "game/widgets/translated_text.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

// Unlike the fixture helper in the layout test, this returns null silently when no child has the
// name.
template <typename T = QWidget>
T* Find(TForm1& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}

TEST(MainWindowStart, FormCreateLoadsTheDataAndMovesTheEntryBox) {
  RuntimeFolder folder;
  ModalDialogAnswerer answerer;
  GameInWindow form(folder.path());
  // The answerer is created before the window, so any dialog raised during construction would be
  // captured; a full folder raises none.
  EXPECT_TRUE(answerer.seen().empty());
  // The entry box moves from its layout place (4,0) to (0,0) only when start-up completes.
  EXPECT_EQ(Find(form, "entry_box")->pos(), QPoint(0, 0));
  EXPECT_EQ(form.state().my.hi_name, Sjis("？？？？"));
}

TEST(MainWindowStart, AMissingRecordShowsAnErrorDialogAndTheWindowStillOpens) {
  RuntimeFolder folder;
  // Removing the record before construction makes the start-up load fail.
  folder.remove("dat/my.dat");
  ModalDialogAnswerer answerer;
  GameInWindow form(folder.path());
  ASSERT_EQ(answerer.seen().size(), 1u);
  const SeenDialog& dialog = answerer.seen().front();
  EXPECT_EQ(dialog.caption, QStringLiteral("zeru"));
  EXPECT_EQ(dialog.icon, QMessageBox::Critical);
  EXPECT_EQ(dialog.text, QStringLiteral("ﾌｧｲﾙが見つかりません"));
  // The game's text stays as it is; the file is named below it.
  EXPECT_EQ(dialog.informativeText, QString::fromStdString((folder.path() / "dat" / "my.dat").string()));
  EXPECT_EQ(dialog.buttons, QStringList({"OK"}));
  // The rest of FormCreate did not run.
  EXPECT_EQ(Find(form, "entry_box")->pos(), QPoint(4, 0));
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer3));
}

// A bad number in the record is told with its file and line under the game's text; the names
// and the rest of start-up go on.
TEST(MainWindowStart, ABadNumberInTheRecordIsToldWithItsLineAndStartUpGoesOn) {
  RuntimeFolder folder;
  folder.write("dat/my.dat", "hero\r\n12\r\nlots\r\n");
  // name.dat gets one entry so that name_list[0] shows the name list was still read after the bad
  // number.
  folder.write("dat/name.dat", "field\r\n");
  ModalDialogAnswerer answerer;
  GameInWindow form(folder.path());
  ASSERT_EQ(answerer.seen().size(), 1u);
  const SeenDialog& dialog = answerer.seen().front();
  EXPECT_EQ(dialog.icon, QMessageBox::Critical);
  EXPECT_EQ(dialog.text, QStringLiteral("入力値が数値ではありません"));
  EXPECT_EQ(dialog.informativeText,
            QString::fromStdString(folder.file("dat/my.dat").string()) + QStringLiteral(" の3行目"));
  // Values read before the bad line are kept.
  EXPECT_EQ(form.state().my.hi_name, "hero");
  EXPECT_EQ(form.state().my.gold, 12);
  EXPECT_EQ(form.state().name_list[0], "field");
  EXPECT_EQ(Find(form, "entry_box")->pos(), QPoint(0, 0));
}

// The window, counting the status refresh's writes of the score line: one every tick.
class TickCountingForm : public TForm1 {
 public:
  explicit TickCountingForm(const std::filesystem::path& folder)
      : TForm1(folder), session_(*this, folder, TestServices()) {}
  void setText(Control control, const std::string& text) override {
    // Only writes to score_l are counted; every write still reaches the base class, so the label
    // updates as usual.
    if (control == Control::score_l) ++scoreLines;
    TForm1::setText(control, text);
  }
  GameState& state() { return session_.state(); }
  int scoreLines = 0;

 private:
  GameSession session_;
};

class MainWindowTest : public ::testing::Test {
 protected:
  RuntimeFolder folder;
  TickCountingForm form{folder.path()};
};

TEST_F(MainWindowTest, EachControlTheRulesNameIsTheWidgetOfThatName) {
  const char* const names[] = {"moji_l", "state_l",  "cg",      "stage_l", "score_l",
                               "hi_l",   "score_ll", "time_l",  "hp_l",    "mp_l",
                               "bak",    "bouken_b", "Button1", "magic_b", "entry_box",
                               "shop_b", "tokkun_b", "BitBtn1", "entry_l"};
  // Ties the list length to kControlCount at compile time, and the loop casts each index to
  // Control, so the names must follow the enum's order from 0.
  static_assert(std::size(names) == kControlCount);
  for (std::size_t i = 0; i < kControlCount; ++i) {
    QWidget* widget = form.control(static_cast<Control>(i));
    ASSERT_NE(widget, nullptr) << names[i];
    EXPECT_EQ(widget->objectName(), QString::fromLatin1(names[i]));
  }
}

TEST_F(MainWindowTest, LabelsShowGameTextAndGiveItBackByteForByte) {
  // The frame ends on a lone lead byte: the label shows only the complete characters, while text()
  // returns all the bytes given.
  const std::string frame = Sjis("HP") + "\x82";  // a typing frame that ends inside が
  form.setText(Control::moji_l, frame);
  EXPECT_EQ(Find<LayoutLabel>(form, "moji_l")->text(), QStringLiteral("HP"));
  EXPECT_EQ(form.text(Control::moji_l), frame);
  // A carriage return in game text is shown as a newline on the label.
  form.setText(Control::moji_l, Sjis("あなたは死んだ!!\rGAMEOVER"));
  EXPECT_EQ(Find<LayoutLabel>(form, "moji_l")->text(), QStringLiteral("あなたは死んだ!!\nGAMEOVER"));
  // A label the rules have not written gives back its layout text as bytes.
  EXPECT_EQ(form.text(Control::score_l), "It's too Far,Don't remenber yours....");
}

TEST_F(MainWindowTest, FontColourGaugesAndStatesReachTheControls) {
  form.setFontColor(Control::moji_l, colors::red);
  EXPECT_EQ(Find<LayoutLabel>(form, "moji_l")->textColor(), QColor(255, 0, 0));
  form.setGaugeMax(Control::hp_l, 10);
  // Progress -3 against a maximum of 10 draws no bar at all: the width is 0.
  form.setGaugeProgress(Control::hp_l, -3);
  auto* hp = Find<BarGauge>(form, "hp_l");
  EXPECT_EQ(hp->maxValue(), 10);
  EXPECT_EQ(hp->barWidth(), 0);
  // tokkun_b starts hidden and disabled by its layout; both setters switch it on.
  form.setVisible(Control::tokkun_b, true);
  form.setEnabled(Control::tokkun_b, true);
  EXPECT_TRUE(form.isVisible(Control::tokkun_b));
  EXPECT_TRUE(form.isEnabled(Control::tokkun_b));
  // The entry's own state counts, whatever its box shows.
  EXPECT_FALSE(form.isVisible(Control::entry_box));
  EXPECT_TRUE(form.isVisible(Control::entry_l));
  // setTimerEnabled starts and stops the QTimer itself, and isTimerEnabled reads the same state
  // back.
  form.setTimerEnabled(GameTimer::Timer1, true);
  EXPECT_TRUE(form.timer(GameTimer::Timer1)->isActive());
  form.setTimerEnabled(GameTimer::Timer1, false);
  EXPECT_FALSE(form.isTimerEnabled(GameTimer::Timer1));
}

TEST_F(MainWindowTest, TheTitleAnimationDrawsOnThePictureArea) {
  auto* cg = Find<PictureBox>(form, "cg");
  // The 50 ms wait lets the 5 ms title timer run several frames before the picture is sampled.
  QTest::qWait(50);
  ASSERT_EQ(cg->picture().size(), QSize(273, 200));
  bool red = false, black = false;
  // One pixel is sampled up to 40 times, 3 ms apart, until both red and black have been seen; the
  // animation must show each colour at some point.
  for (int i = 0; i < 40 && !(red && black); ++i) {
    QTest::qWait(3);
    QRgb pixel = cg->picture().pixel(20, 100);
    red = red || pixel == qRgb(255, 0, 0);
    black = black || pixel == qRgb(0, 0, 0);
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(black);
}

// The picture area as shown, sampled between title frames: is it ever all black?
bool TitleShowsAnAllBlackFrame(TForm1& form) {
  auto* cg = form.findChild<PictureBox*>(QStringLiteral("cg"));
  for (int i = 0; i < 200; ++i) {
    // Waits cycle through 1, 2 and 3 ms so the samples fall at different phases of the title
    // timer.
    QTest::qWait(1 + i % 3);
    const QImage shown = cg->grab().toImage().convertToFormat(QImage::Format_RGB32);
    bool black = true;
    for (int y = 0; y < shown.height() && black; y += 4) {
      // The inner loops stop at the first sample that is not black.
      for (int x = 0; x < shown.width() && black; x += 4) black = shown.pixel(x, y) == qRgb(0, 0, 0);
    }
    if (black) return true;
  }
  return false;
}

TEST(MainWindowTitle, TheTitleFlashesBlackUnlessCalm) {
  RuntimeFolder folder;
  // A new window is built for each mode; only the mode without calm may show an all-black frame,
  // and the title timer keeps running in both.
  for (bool calm : {false, true}) {
    SCOPED_TRACE(calm ? "calm" : "original");
    GameInWindow form(folder.path());
    form.setCalmTitle(calm);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(TitleShowsAnAllBlackFrame(form), !calm);
    EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer3));
  }
}

TEST_F(MainWindowTest, RestartStartsAHeroWithTheStartPicture) {
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  // Restart stops Timer3 and starts Timer1 and Timer2.
  EXPECT_FALSE(form.isTimerEnabled(GameTimer::Timer3));
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer1));
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer2));
  for (const char* name : {"bouken_b", "magic_b", "shop_b", "tokkun_b"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Find(form, name)->isEnabled());
  }
  // tokkun_b becomes enabled but stays hidden.
  EXPECT_FALSE(Find(form, "tokkun_b")->isVisibleTo(&form));
  auto* cg = Find<PictureBox>(form, "cg");
  EXPECT_TRUE(cg->stretch());
  EXPECT_EQ(cg->picture(), RuntimeFolder::StartPicture());
  EXPECT_EQ(Find<LayoutLabel>(form, "moji_l")->text(), QStringLiteral("どうしますか？"));
  EXPECT_EQ(form.state().my.days_left, 365);
}

TEST_F(MainWindowTest, ASecondRestartAsksAndNoChangesNothing) {
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  // Gold is changed after the first restart, so a second restart that really went ahead would show
  // up as a reset.
  form.state().my.gold = 77;
  {
    ModalDialogAnswerer answerer;  // Escape: No
    QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen().front().caption, QStringLiteral("確認"));
    EXPECT_EQ(answerer.seen().front().text, QStringLiteral("ＯＫ？"));
    EXPECT_EQ(answerer.seen().front().icon, QMessageBox::Question);
  }
  EXPECT_EQ(form.state().my.gold, 77);
  {
    // Return picks the dialog's default answer, and that answer restarts, which resets gold to 0.
    ModalDialogAnswerer answerer([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
    EXPECT_EQ(answerer.seen().size(), 1u);
  }
  EXPECT_EQ(form.state().my.gold, 0);
}

TEST_F(MainWindowTest, TheGameGoesOnBehindAModalDialog) {
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  form.setText(Control::score_l, "before the box");
  std::string behindTheDialog;
  // The callback runs while the dialog is open; qWait spins the event loop, so the timers keep
  // firing during the 100 ms.
  ModalDialogAnswerer answerer([&](QWidget* dialog) {
    QTest::qWait(100);
    behindTheDialog = form.text(Control::score_l);
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  ASSERT_EQ(answerer.seen().size(), 1u);
  // score_l was set to "before the box" just before the click, so a line that now starts with
  // "POINT:" can only have been written by the status refresh while the dialog was open.
  EXPECT_EQ(behindTheDialog.substr(0, 6), "POINT:");  // the status refresh ran meanwhile
}

TEST_F(MainWindowTest, AMissingStartPictureShowsAnErrorAndTheHeroIsStartedAnyway) {
  // The picture is removed after the fixture built the window, so only the restart meets the
  // missing file.
  folder.remove("cg/start.bmp");
  ModalDialogAnswerer answerer;
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen().front().caption, QStringLiteral("zeru"));
  EXPECT_TRUE(answerer.seen().front().text.contains(QStringLiteral("start.bmp")));
  // The start goes ahead despite the error: the buttons are enabled and the refresh timer runs.
  EXPECT_TRUE(Find(form, "bouken_b")->isEnabled());
  EXPECT_TRUE(form.isTimerEnabled(GameTimer::Timer2));
}

TEST_F(MainWindowTest, OnTheTitleScreenOneTabReachesTheRecordResetWhichAsksBeforeErasing) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // On the title screen focus starts on Button1, and a single Tab reaches BitBtn1.
  EXPECT_EQ(QApplication::focusWidget(), Find(form, "Button1"));
  QTest::keyClick(&form, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Find(form, "BitBtn1"));
  EXPECT_EQ(Find(form, "BitBtn1")->accessibleName(), QStringLiteral("記録を消す"));
  const struct {
    Qt::Key key;
    bool erases;
  } rows[] = {{Qt::Key_Escape, false}, {Qt::Key_N, false}, {Qt::Key_Return, false}, {Qt::Key_Y, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
    // Each row first restores the record in memory and on disk and removes the result file, so
    // every key starts from the same state.
    form.state().my.hi_name = "ZERU";
    form.state().my.hi_score = 1074;
    folder.write("dat/my.dat", "ZERU\r\n");
    folder.remove("結果.txt");
    ModalDialogAnswerer answerer([&row](QWidget* dialog) { QTest::keyClick(dialog, row.key); });
    QTest::keyClick(Find(form, "BitBtn1"), Qt::Key_Space);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen().front().caption, QStringLiteral("確認"));
    EXPECT_EQ(answerer.seen().front().text,
              QStringLiteral("記録「ZERU」1074点を消しますか？\n消した記録は元に戻せません。"));
    EXPECT_EQ(answerer.seen().front().buttons, QStringList({"はい(&Y)", "いいえ(&N)"}));
    // The prefix is 10 bytes: four full-width ？ at two bytes each plus CRLF; "ZERU\r\n" is 6
    // bytes, so substr then yields the whole file.
    EXPECT_EQ(folder.read("dat/my.dat").substr(0, 10), row.erases ? Sjis("？？？？") + "\r\n" : "ZERU\r\n");
    EXPECT_EQ(std::filesystem::exists(folder.file("結果.txt")), row.erases);
    // Focus comes back to BitBtn1 after the dialog, whichever answer was given.
    EXPECT_EQ(form.focusWidget(), Find(form, "BitBtn1"));
  }
}

TEST_F(MainWindowTest, EnterPressesOkFromTheNameEditAndAFocusedButton) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.setVisible(Control::entry_box, true);
  QSignalSpy ok(Find<QPushButton>(form, "Button2"), &QPushButton::clicked);
  auto* edit = Find<QLineEdit>(form, "entry_l");
  edit->setFocus();
  // Return in the name edit clicks OK; with the placeholder name accepted, the box closes and the
  // record is written with that name.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(ok.count(), 1);
  EXPECT_FALSE(form.isVisible(Control::entry_box));
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, 10), Sjis("？？？？") + "\r\n");

  form.setVisible(Control::entry_box, true);
  edit->setFocus();
  // TIPS is drawn above OK, and comes first.
  QTest::keyClick(&form, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Find(form, "Button3"));
  QTest::keyClick(&form, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Find(form, "Button2"));
  // Return on the focused OK button presses it as well.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(ok.count(), 2);
  EXPECT_FALSE(form.isVisible(Control::entry_box));
}

// The name is laid out only when the record entry first opens; a name written before stays.
TEST_F(MainWindowTest, TheRecordEntryOffersItsNameWhenItFirstOpens) {
  // The edit stays empty until the box is first shown, and it is filled then, not at construction.
  QLineEdit& edit = form.recordNameEdit();
  EXPECT_EQ(edit.text(), QString());
  form.setVisible(Control::entry_box, true);
  EXPECT_EQ(edit.text(), QStringLiteral("？？？？"));
  edit.setText(QStringLiteral("ZERU"));
  form.setVisible(Control::entry_box, false);
  form.setVisible(Control::entry_box, true);
  EXPECT_EQ(edit.text(), QStringLiteral("ZERU"));

  // A second window on the same folder: a name written through setText before the box first opens
  // wins over the placeholder.
  TForm1 second(folder.path());
  second.setText(Control::entry_l, Sjis("ゆうしゃ"));
  second.setVisible(Control::entry_box, true);
  EXPECT_EQ(second.recordNameEdit().text(), QStringLiteral("ゆうしゃ"));
}

TEST_F(MainWindowTest, TipsAndTheEmptyNameShowPlainDialogsLineByLine) {
  form.setVisible(Control::entry_box, true);
  ModalDialogAnswerer answerer;
  // TIPS is clicked first, then OK with the name cleared; both dialogs are captured in that order.
  QTest::mouseClick(Find(form, "Button3"), Qt::LeftButton);
  Find<QLineEdit>(form, "entry_l")->clear();
  QTest::mouseClick(Find(form, "Button2"), Qt::LeftButton);
  ASSERT_EQ(answerer.seen().size(), 2u);
  const SeenDialog& tips = answerer.seen()[0];
  EXPECT_EQ(tips.caption, QStringLiteral("zeru"));
  EXPECT_EQ(tips.icon, QMessageBox::NoIcon);
  EXPECT_EQ(tips.buttons, QStringList({"OK"}));
  EXPECT_EQ(tips.text.split('\n').size(), 10);
  EXPECT_TRUE(tips.text.startsWith(QStringLiteral("●得点計算\n\nLV:1000\n")));
  EXPECT_EQ(answerer.seen()[1].text, QStringLiteral("名前を入力してね"));
  // An empty name keeps the entry box open.
  EXPECT_TRUE(form.isVisible(Control::entry_box));
}

// Records which of the window's controls paint, from the moment it is made.
class PaintCounter : public QObject {
 public:
  // Only widgets that exist at construction are watched; children created later go uncounted.
  explicit PaintCounter(QWidget& window) {
    for (QWidget* child : window.findChildren<QWidget*>()) child->installEventFilter(this);
  }
  std::set<QString> painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted.insert(watched->objectName());
    // Returning false lets each paint event go through to its widget.
    return false;
  }
};

TEST_F(MainWindowTest, ATitleTickRepaintsOnlyThePictureArea) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // Timer3 is stopped and the wait lets its pending paints finish, so only the fill below is
  // counted.
  form.setTimerEnabled(GameTimer::Timer3, false);
  QTest::qWait(20);
  PaintCounter counter(form);
  form.fillPictureBlack(Rect{0, 0, 273, 200});
  // repaintNow paints at once, so the paints are counted before the checks below.
  form.repaintNow();
  // Labels that lie over the picture area are drawn again on top of it; nothing else is.
  EXPECT_TRUE(counter.painted.count("cg"));
  for (const QString& name : counter.painted) {
    EXPECT_TRUE(Find(form, name.toLatin1().constData())->geometry().intersects(QRect(0, 0, 273, 200)))
        << name.toStdString();
  }
  EXPECT_EQ(Find<PictureBox>(form, "cg")->grab().toImage().pixel(100, 100), qRgb(0, 0, 0));
}

TEST_F(MainWindowTest, RefreshTicksThatChangeNothingPaintNothing) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTest::mouseClick(Find(form, "Button1"), Qt::LeftButton);
  // The day clock would change the days shown; the refresh alone changes nothing once settled but
  // the score line, which draws a little chance on every tick.
  form.setTimerEnabled(GameTimer::Timer1, false);
  QTest::qWait(50);
  ASSERT_TRUE(form.isTimerEnabled(GameTimer::Timer2));
  PaintCounter counter(form);
  // The count is reset after the settling wait, so only ticks inside the 200 ms window below are
  // measured.
  form.scoreLines = 0;
  QTest::qWait(200);
  EXPECT_GT(form.scoreLines, 0);  // ticks did run
  // score_l is the only control the refresh changes on every tick, so it is taken out before
  // checking that nothing else painted.
  counter.painted.erase("score_l");
  EXPECT_EQ(counter.painted, std::set<QString>());
}

// The player picks another language while playing: the window's own texts and the refresh's lines
// change at once, the message from the next one, and the names come from that language's lists. A
// name the player typed stays; the placeholder follows the language.
TEST(MainWindowLanguage, AnotherLanguageTakesTheWindowAtOnceAndTheRulesFromTheirNextText) {
  RuntimeFolder folder;
  folder.write("dat/name.dat", Sjis("北の森\r\n"));
  std::filesystem::create_directories(folder.file("dat/en"));
  folder.write("dat/en/name.dat", "North Woods\r\n");
  Catalogue spoken = Catalogue::Japanese();
  GameInWindow form(folder.path(), spoken);
  const Catalogue& english = *ShippedCatalogue("en");
  // speak overwrites spoken, the catalogue the window was built with, and then notifies the window
  // before the session.
  const auto speak = [&](const Catalogue& language) {
    spoken = language;
    form.languageChanged();
    form.session().languageChanged();
  };

  speak(english);
  EXPECT_EQ(form.windowTitle(), WindowTitleText(english));
  EXPECT_EQ(form.button(Control::Button1).text(), Tr(english, "ＲｅＳＴＡＲＴ !!!"));
  EXPECT_EQ(form.button(Control::bouken_b).toolTip(),
            Tr(english, "このボタン１つで世界の謎を全て解き明かせ!!"));
  EXPECT_EQ(Find<LayoutLabel>(form, "moji_l")->text(), MojiTitleText(english));
  form.setVisible(Control::entry_box, true);
  EXPECT_EQ(form.recordNameEdit().text(), TrIn(english, "record", "？？？？"));
  form.setVisible(Control::entry_box, false);

  QTest::mouseClick(&form.button(Control::Button1), Qt::LeftButton);
  EXPECT_EQ(form.text(Control::moji_l), english.text("どうしますか？"));
  // Timer2 runs every 10 ms, so 30 ms allows a refresh, which takes the stage name from
  // dat/en/name.dat.
  QTest::qWait(30);  // a refresh
  EXPECT_NE(form.text(Control::stage_l).find("North Woods"), std::string::npos)
      << form.text(Control::stage_l);
  EXPECT_EQ(Find<LayoutLabel>(form, "state_l")->text().section('\n', 0, 0), Tr(english, "ﾕｱ･ｽﾃｰﾀｽ"));

  form.recordNameEdit().setText(QStringLiteral("ZERU"));
  // Both timers are stopped, so any change seen after the switch comes from languageChanged
  // itself.
  form.setTimerEnabled(GameTimer::Timer1, false);  // as while the settings are open
  form.setTimerEnabled(GameTimer::Timer2, false);
  const std::string score = form.text(Control::score_l);
  speak(Catalogue::Japanese());
  EXPECT_EQ(form.button(Control::Button1).text(), QStringLiteral("ＲｅＳＴＡＲＴ !!!"));
  // The message already written stays in English; only later text follows the new language.
  EXPECT_EQ(form.text(Control::moji_l), english.text("どうしますか？"));  // typed before the change
  EXPECT_EQ(form.text(Control::stage_l), Sjis("MAP【北の森のほこら】"));
  EXPECT_EQ(form.text(Control::time_l), Sjis("死ぬまで後:365日"));
  EXPECT_EQ(Find<LayoutLabel>(form, "state_l")->text().section('\n', 0, 0), QStringLiteral("ﾕｱ･ｽﾃｰﾀｽ"));
  EXPECT_NE(form.text(Control::score_l), score);
  // In Shift_JIS 点 takes two bytes, so finding it at size()-2 means the score line ends with it.
  EXPECT_EQ(form.text(Control::score_l).rfind(Sjis("点")), form.text(Control::score_l).size() - 2);
  EXPECT_EQ(form.recordNameEdit().text(), QStringLiteral("ZERU"));
}

}  // namespace
