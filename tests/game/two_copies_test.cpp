// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Two copies of the game on one record folder, as two programs started from one folder: each
// has its own state and window, and they share only the files. The higher record always stays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/case_label.h"
#include "exe_rig.h"
#include "game/cp932.h"

namespace {

// The record in my.dat: its holder (line 1) and score (line 18).
std::pair<std::string, int32_t> RecordOnDisk(const ExeFolder& folder) {
  std::string bytes = folder.read("dat/my.dat");
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(bytes.substr(start, end - start));
  if (lines.size() < 18) return {"", 0};
  return {lines[0], std::stoi(lines[17])};
}

// One copy of the game, started on the folder: it has read the record there.
struct Copy : FakeRules<> {
  explicit Copy(const ExeFolder& folder) : FakeRules<>(folder.path()) {
    game.load_dat();
    view.at(Control::entry_box).visible = false;
  }

  // The hero dies holding `gold` and nothing else: the tick before left 5 * gold - 90 (at 1 hp),
  // the death tick scores 5 * gold - 100 (at 0 hp).
  void heroDiesWith(int32_t gold) {
    tmy& my = state.my;
    my.lv = 1;
    my.max_hp = my.max_mp = my.mp = 10;
    my.days_left = 365;
    my.gold = gold;
    my.hp = 0;
    state.score = 5 * gold - 90;
    view.setTimerEnabled(GameTimer::Timer2, true);
    random.expect(10, 0);
    game.Timer2Timer();
    ASSERT_EQ(5 * gold - 100, state.score);
  }

  bool entryOpen() const { return view.isVisible(Control::entry_box); }

  void pressOkAs(const std::string& name) {
    view.setText(Control::entry_l, name);
    game.Button2Click();
  }

  std::pair<std::string, int32_t> recordInMemory() const { return {state.my.hi_name, state.my.hi_score}; }
};

// A folder whose record is "old" with 100 points.
struct SharedFolder : ExeFolder {
  SharedFolder() {
    for (const char* list : {"dat/item.dat", "dat/nakama.dat", "dat/reaitem.dat", "dat/name.dat"})
      write(list, "");
    write("dat/my.dat", CrLfLines({"old", "0", "1", "0", "0", "10", "10", "10", "10", "0", "0", "0", "0", "0",
                                   "0", "0", "0", "100", "0"}));
  }
};

struct DeathCase {
  const char* label;
  // What the first copy does after both have started.
  std::function<void(Copy& first)> firstDoes;
  int32_t secondGold;  // the second copy's hero dies with this
  bool opens;
  std::pair<std::string, int32_t> onDisk;  // the record afterwards
  std::pair<std::string, int32_t> shown;   // the record in the second copy's memory afterwards
};

void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.label; }

class ADeathInTheOtherCopy : public testing::TestWithParam<DeathCase> {};

TEST_P(ADeathInTheOtherCopy, ComparesWithTheRecordOnDisk) {
  const DeathCase& c = GetParam();
  SharedFolder folder;
  Copy first(folder);
  Copy second(folder);
  c.firstDoes(first);
  second.heroDiesWith(c.secondGold);
  EXPECT_EQ(c.opens, second.entryOpen());
  EXPECT_EQ(c.onDisk, RecordOnDisk(folder));
  EXPECT_EQ(c.shown, second.recordInMemory());
}

// The first copy's hero dies with 5000 points (5010 the tick before) and its player stores them.
void StoresFiveThousand(Copy& first) {
  first.heroDiesWith(1020);
  ASSERT_TRUE(first.entryOpen());
  first.pressOkAs("first");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ADeathInTheOtherCopy,
    testing::Values(
        // 3410 beats the 100 the second copy read at start, not the 5000 stored since.
        DeathCase{.label = "below the record the other copy stored: no entry, and that record shown",
                  .firstDoes = StoresFiveThousand,
                  .secondGold = 700,
                  .opens = false,
                  .onDisk = {"first", 5000},
                  .shown = {"first", 5000}},
        DeathCase{.label = "equal to it: no entry",
                  .firstDoes = StoresFiveThousand,
                  .secondGold = 1018,
                  .opens = false,
                  .onDisk = {"first", 5000},
                  .shown = {"first", 5000}},
        DeathCase{.label = "above it: the entry opens",
                  .firstDoes = StoresFiveThousand,
                  .secondGold = 1300,
                  .opens = true,
                  .onDisk = {"first", 5000},
                  .shown = {"first", 5000}},
        // A reset in the other copy lowers the record on disk; the higher one in memory stands.
        DeathCase{.label = "after a reset in the other copy: the record in memory stands",
                  .firstDoes = [](Copy& first) { first.game.BitBtn1Click(); },
                  .secondGold = 25,
                  .opens = false,
                  .onDisk = {Sjis("？？？？"), 0},
                  .shown = {"old", 100}}),
    CaseLabel());

TEST(ADeathInTheOtherCopy, AboveItStoresTheNewRecordAtOk) {
  SharedFolder folder;
  Copy first(folder);
  Copy second(folder);
  StoresFiveThousand(first);
  second.heroDiesWith(1300);
  second.pressOkAs("second");
  EXPECT_EQ((std::pair<std::string, int32_t>{"second", 6400}), RecordOnDisk(folder));
}

struct OkCase {
  const char* label;
  int32_t secondGold;  // the second copy's hero died with this before the first copy stored 5000
  std::pair<std::string, int32_t> record;  // on disk and in the second copy's memory afterwards
  std::vector<std::string> told;           // what the second copy's OK said after its click
};

void PrintTo(const OkCase& c, std::ostream* os) { *os << c.label; }

class OkWhileTheOtherCopyStored : public testing::TestWithParam<OkCase> {};

TEST_P(OkWhileTheOtherCopyStored, NeverLowersTheRecord) {
  const OkCase& c = GetParam();
  SharedFolder folder;
  Copy first(folder);
  Copy second(folder);
  second.heroDiesWith(c.secondGold);
  ASSERT_TRUE(second.entryOpen());
  StoresFiveThousand(first);
  second.view.log.clear();
  second.pressOkAs("second");

  EXPECT_FALSE(second.entryOpen());
  EXPECT_EQ(c.record, RecordOnDisk(folder));
  EXPECT_EQ(c.record, second.recordInMemory());
  std::vector<std::string> told{"sound on.wav"};
  told.insert(told.end(), c.told.begin(), c.told.end());
  EXPECT_EQ(told, second.view.log);
  EXPECT_EQ(Sjis("ＴＲＹ　ＡＧＡＩＮ　！！！"), second.view.text(Control::stage_l));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OkWhileTheOtherCopyStored,
    testing::Values(
        OkCase{.label = "a lower score is not stored, and the record that stands is told",
               .secondGold = 700,
               .record = {"first", 5000},
               .told = {"message " +
                        Sjis("この得点より高い記録が、もう保存されていました。\r記録:5000点 firstさん")}},
        OkCase{.label = "an equal score is not stored either",
               .secondGold = 1020,
               .record = {"first", 5000},
               .told = {"message " +
                        Sjis("この得点より高い記録が、もう保存されていました。\r記録:5000点 firstさん")}},
        OkCase{
            .label = "a higher score is stored", .secondGold = 1300, .record = {"second", 6400}, .told = {}}),
    CaseLabel());

// Alone on its folder a copy always finds its own record on disk, so it keeps the game's own
// rule: OK after a restart stores the running hero's score, even below the record.
TEST(ACopyAlone, StillStoresTheRunningHeroAtOkAfterARestart) {
  SharedFolder folder;
  Copy alone(folder);
  alone.heroDiesWith(1020);
  ASSERT_TRUE(alone.entryOpen());
  alone.game.Button1Click();
  alone.state.score = 7;
  alone.pressOkAs("again");
  EXPECT_EQ((std::pair<std::string, int32_t>{"again", 7}), RecordOnDisk(folder));
  EXPECT_EQ((std::pair<std::string, int32_t>{"again", 7}), alone.recordInMemory());
}

}  // namespace
