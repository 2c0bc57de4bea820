// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exe_rig.h"
#include "game/game_error.h"

namespace {

// The window as the layout leaves it before start-up: title animation on, entry box at (4, 0)
// and hidden, game buttons disabled, the training button hidden.
void AsLaidOut(FakeView& view) {
  // The title animation timer is on, as the window starts.
  view.setTimerEnabled(GameTimer::Timer3, true);
  // The entry box starts at (4, 0); FormCreate moves it to (0, 0), and a start-up that stops early
  // leaves it at 4.
  view.moveTo(Control::entry_box, 4, 0);
  view.setVisible(Control::entry_box, false);
  for (Control button : {Control::bouken_b, Control::magic_b, Control::tokkun_b, Control::shop_b}) {
    view.setEnabled(button, false);
  }
  view.setVisible(Control::tokkun_b, false);
}

TEST(FormCreate, OpensTheClickSoundReadsTheDataAndLoadsTheTitle) {
  ExeRig rig;
  AsLaidOut(rig.view);
  rig.writeNameLists();
  // CrLfLines writes the lines with CRLF endings; the first becomes hi_name and the fifth, 4,
  // reserve2.
  rig.folder.write("dat/my.dat", CrLfLines({"hero", "1", "2", "3", "4"}));
  rig.folder.write("dat/name.dat", "field\r\n");
  // Start-up loads the click sound without playing it, seeds the random source once, reads the
  // record and the names, moves the entry box and shows the title picture.
  rig.game.FormCreate();

  ASSERT_NE(nullptr, rig.game.cur_wave());
  EXPECT_STREQ("1.wav", rig.game.cur_wave()->name);
  EXPECT_EQ(std::vector<std::string>{"picture title.bmp"}, rig.view.log);  // nothing played
  EXPECT_EQ(1, rig.random.randomized);
  EXPECT_EQ("hero", rig.state.my.hi_name);
  EXPECT_EQ(4, rig.state.my.reserve2);
  EXPECT_EQ("field", rig.state.name_list[0]);
  EXPECT_EQ(0, rig.view.at(Control::entry_box).left);
  EXPECT_EQ(0, rig.view.at(Control::entry_box).top);
  EXPECT_EQ("title.bmp", rig.view.pictures[Control::bak]);
  EXPECT_EQ(0, rig.state.my.days_left);
  EXPECT_EQ(0, rig.state.score);
}

// Without dat/my.dat start-up throws after seeding but before the names are read, the entry box
// moves or the title is shown.
TEST(FormCreate, MissingRecordFileEndsStartUpAfterTheRandomSeed) {
  ExeRig rig;
  AsLaidOut(rig.view);
  rig.writeNameLists();
  rig.folder.write("dat/name.dat", "field\r\n");
  try {
    rig.game.FormCreate();
    FAIL();
  } catch (const GameError& error) {
    // The error text is compared in the converted encoding the game raises it in.
    EXPECT_EQ(Sjis("ﾌｧｲﾙが見つかりません"), error.what());
  }
  EXPECT_EQ(1, rig.random.randomized);
  EXPECT_EQ("", rig.state.name_list[0]);
  EXPECT_EQ(4, rig.view.at(Control::entry_box).left);
  EXPECT_EQ(0u, rig.view.pictures.count(Control::bak));
}

// A sound device that fails to load leaves no current wave, yet start-up still shows the title;
// across FormCreate and a later play_wav exactly one line reaches standard error.
TEST(FormCreate, ASoundFailureStartsTheGameSilentAndIsWrittenToStandardError) {
  ExeRig rig;
  rig.writeNameLists();
  rig.folder.write("dat/my.dat", "");
  rig.sound.failLoads = true;
  testing::internal::CaptureStderr();
  rig.game.FormCreate();
  rig.game.play_wav("1.wav");
  EXPECT_EQ("zeru: sound: No wave output devices available\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ(nullptr, rig.game.cur_wave());
  EXPECT_EQ("title.bmp", rig.view.pictures[Control::bak]);
}

// After two play_wav calls FormDestroy unloads only the last wave, "start.wav", and a second
// FormDestroy unloads nothing more.
TEST(FormDestroy, ReleasesTheCurrentWaveOnly) {
  ExeRig rig;
  rig.game.play_wav("1.wav");
  rig.game.play_wav("start.wav");
  rig.game.FormDestroy();
  EXPECT_EQ(std::vector<std::string>{"start.wav"}, rig.sound.unloaded);
  rig.game.FormDestroy();
  EXPECT_EQ(1u, rig.sound.unloaded.size());
}

TEST(FormDestroy, AFailedReleaseIsWrittenToStandardErrorAndTheGameStillCloses) {
  FakeRules<> rig;
  rig.sound.failUnloads = true;
  // Unloading fails here, yet FormDestroy throws nothing, reports the failure on standard error
  // and still clears the current wave.
  rig.game.play_wav("1.wav");
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(rig.game.FormDestroy());
  EXPECT_EQ("zeru: sound: Invalid Session handle\n", testing::internal::GetCapturedStderr());
  EXPECT_EQ(nullptr, rig.game.cur_wave());
}

// Remembers the caption of the confirmation.
class CaptionView : public FakeView {
 public:
  bool askYesNo(const std::string& message, const std::string& caption) override {
    captions.push_back(caption);
    // The answer and the "ask" log line still come from FakeView, so tests set answerYes as usual.
    return FakeView::askYesNo(message, caption);
  }
  std::vector<std::string> captions;
};

// A FakeRules rig whose view records captions and starts laid out as before start-up.
struct RestartRig : FakeRules<CaptionView> {
  RestartRig() { AsLaidOut(view); }

  // A hero in the middle of a game, every value away from its restart value.
  void MidGame() {
    tmy& my = state.my;
    my.hi_name = "champion";
    my.hi_score = 5000;
    my.reserve1 = 41;
    my.reserve2 = 42;
    my.gold = 77;
    my.lv = 9;
    my.max_hp = my.hp = 80;
    my.max_mp = my.mp = 30;
    my.str_pt = my.int_pt = my.vit_pt = my.adx_pt = 5;
    my.item_cnt = 6;
    my.map_no = 7;
    my.exp_pt = 8;
    my.reaitem_cnt = 2;
    my.nakama_cnt = 3;
    my.days_left = 12;
    state.score = 4321;
  }
};

// With no game started yet, Button1Click asks nothing: it plays the click, sets the colour, plays
// and shows the start, and resets the hero.
TEST(Restart, FirstRestartAsksNothingAndStartsAHero) {
  RestartRig rig;
  rig.MidGame();
  rig.game.Button1Click();

  EXPECT_EQ(
      (std::vector<std::string>{"sound 1.wav", "color 255,255,255", "sound start.wav", "picture start.bmp"}),
      rig.view.log);
  const tmy& my = rig.state.my;
  EXPECT_EQ(1, my.lv);
  EXPECT_EQ(0, my.exp_pt);
  // Sums keep the check short; MidGame set each of these fields above zero beforehand.
  EXPECT_EQ(0, my.str_pt + my.int_pt + my.vit_pt + my.adx_pt + my.item_cnt);
  EXPECT_EQ(10, my.hp);
  EXPECT_EQ(10, my.max_hp);
  EXPECT_EQ(10, my.mp);
  EXPECT_EQ(10, my.max_mp);
  EXPECT_EQ(0, my.map_no + my.gold + my.reaitem_cnt + my.nakama_cnt + rig.state.score);
  EXPECT_EQ(365, my.days_left);
  // The record fields hi_name, hi_score, reserve1 and reserve2 survive a restart.
  EXPECT_EQ("champion", my.hi_name);
  EXPECT_EQ(5000, my.hi_score);
  EXPECT_EQ(41, my.reserve1);
  EXPECT_EQ(42, my.reserve2);

  EXPECT_EQ(Sjis("どうしますか？"), rig.view.text(Control::moji_l));
  EXPECT_TRUE(rig.view.stretch);
  // A restart stops the title animation, starts the day clock (Timer1) and game ticks (Timer2),
  // and enables every game button while training stays hidden.
  EXPECT_FALSE(rig.view.isTimerEnabled(GameTimer::Timer3));
  EXPECT_TRUE(rig.view.isTimerEnabled(GameTimer::Timer1));
  EXPECT_TRUE(rig.view.isTimerEnabled(GameTimer::Timer2));
  for (Control button : {Control::bouken_b, Control::magic_b, Control::tokkun_b, Control::shop_b}) {
    EXPECT_TRUE(rig.view.isEnabled(button));
  }
  EXPECT_FALSE(rig.view.isVisible(Control::tokkun_b));
}

// Once a game has started, Button1Click first asks; declining leaves the state as it was and logs
// only the click and the question.
TEST(Restart, LaterRestartsAskAndNoChangesNothing) {
  RestartRig rig;
  rig.game.Button1Click();
  rig.MidGame();
  rig.view.log.clear();
  rig.view.answerYes = false;
  GameState before = rig.state;
  rig.game.Button1Click();

  EXPECT_EQ((std::vector<std::string>{"sound 1.wav", "ask " + Sjis("ＯＫ？")}), rig.view.log);
  EXPECT_EQ(std::vector<std::string>{Sjis("確認")}, rig.view.captions);
  EXPECT_EQ(before.my.days_left, rig.state.my.days_left);
  EXPECT_EQ(before.my.gold, rig.state.my.gold);
  EXPECT_EQ(before.score, rig.state.score);
}

TEST(Restart, LaterRestartAnsweredYesStartsAnotherHero) {
  RestartRig rig;
  rig.game.Button1Click();
  rig.MidGame();
  rig.view.log.clear();
  rig.game.Button1Click();

  // A yes runs the same steps as the first restart, right after the question.
  EXPECT_EQ((std::vector<std::string>{"sound 1.wav", "ask " + Sjis("ＯＫ？"), "color 255,255,255",
                                      "sound start.wav", "picture start.bmp"}),
            rig.view.log);
  EXPECT_EQ(365, rig.state.my.days_left);
  EXPECT_EQ(0, rig.state.my.gold);
}

// A restart enables the training button but neither hides it nor closes the record entry, whose
// text stays.
TEST(Restart, KeepsAShownTrainingOfferAndAnOpenRecordEntry) {
  RestartRig rig;
  rig.game.Button1Click();
  rig.view.setVisible(Control::tokkun_b, true);
  rig.view.setEnabled(Control::tokkun_b, false);
  rig.view.setVisible(Control::entry_box, true);
  rig.view.setText(Control::entry_l, "name");
  rig.game.Button1Click();

  EXPECT_TRUE(rig.view.isVisible(Control::tokkun_b));
  EXPECT_TRUE(rig.view.isEnabled(Control::tokkun_b));
  EXPECT_TRUE(rig.view.isVisible(Control::entry_box));
  EXPECT_EQ("name", rig.view.text(Control::entry_l));
}

// The start picture is the last step of a restart: when it is missing the hero is already reset
// and Timer2 running, and the log ends at the start sound.
TEST(Restart, MissingStartPictureLeavesAFullyRestartedHero) {
  RestartRig rig;
  rig.MidGame();
  rig.view.missingPictures.insert("start.bmp");
  EXPECT_THROW(rig.game.Button1Click(), GameError);
  EXPECT_EQ(365, rig.state.my.days_left);
  EXPECT_TRUE(rig.view.isTimerEnabled(GameTimer::Timer2));
  EXPECT_EQ((std::vector<std::string>{"sound 1.wav", "color 255,255,255", "sound start.wav"}), rig.view.log);
}

// Each Timer1 tick takes one day, and the count goes on below zero, e.g. 1 to 0 to -1.
TEST(DayClock, TakesOneDayPerTick) {
  RestartRig rig;
  rig.state.my.days_left = 1;
  rig.game.Timer1Timer();
  EXPECT_EQ(0, rig.state.my.days_left);
  rig.game.Timer1Timer();
  EXPECT_EQ(-1, rig.state.my.days_left);
  rig.state.my.days_left = INT32_MIN;
  rig.game.Timer1Timer();
  EXPECT_EQ(INT32_MIN, rig.state.my.days_left) << "saturates like every other rule";
}

// Logs the drawing of the title animation beside the repaints.
class DrawingView : public FakeView {
 public:
  // The drawing calls go into the same log as the fake's other calls, so their order against the
  // repaints shows.
  void fillPictureBlack(Rect area) override { log.push_back("black " + Text(area)); }
  void copyTitle(Rect destination) override { log.push_back("title " + Text(destination)); }
  void repaintNow() override { log.push_back("repaint"); }

 private:
  // Prints a Rect as left,top,right,bottom.
  static std::string Text(Rect r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
  }
};

TEST(TitleAnimation, AlternatesBlackAndAShakenTitle) {
  GameState state;
  DrawingView view;
  // Exactly three draws are scripted, one per title frame; the test checks all are used.
  ScriptedRandom random{{3, 0}, {3, 1}, {3, 2}};
  RecordingWaiter waiter;
  Game game(state, view, nullptr, random, waiter, "/zeru");
  for (int tick = 0; tick < 6; ++tick) game.Timer3Timer();

  // Six ticks alternate black and title frames, each followed by a repaint; the three scripted
  // draws give the unmoved title, one at left -5 reaching 278, and one at top -5 reaching 210.
  EXPECT_EQ((std::vector<std::string>{"black 0,0,273,200", "repaint", "title 0,0,273,200", "repaint",
                                      "black 0,0,273,200", "repaint", "title -5,0,278,200", "repaint",
                                      "black 0,0,273,200", "repaint", "title 0,-5,273,210", "repaint"}),
            view.log);
  // After six ticks the phase is back at 0, and a seventh tick moves it to 1.
  EXPECT_EQ(0, state.title_phase);
  EXPECT_TRUE(random.exhausted());
  game.Timer3Timer();
  EXPECT_EQ(1, state.title_phase);
}

}  // namespace
