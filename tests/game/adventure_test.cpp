// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/cp932.h"
#include "rules_rig.h"

namespace {

using Draws = std::vector<std::pair<int32_t, int32_t>>;

// A hero in the middle of a game, every value distinct so that a stray change shows.
void MidGame(RulesRig& rig) {
  // The hero has a distinct value in every field. Each list gets exactly one entry, and the event
  // draws below land on it. name_list[1] names the map a boss leads to from map 0.
  tmy& my = rig.state.my;
  my.lv = 10;
  my.vit_pt = 3;
  my.adx_pt = 2;
  my.str_pt = 4;
  my.int_pt = 6;
  my.hp = 50;
  my.max_hp = 60;
  my.mp = 5;
  my.max_mp = 20;
  my.gold = 101;
  my.exp_pt = 25;
  my.days_left = 300;
  my.item_cnt = 7;
  my.reaitem_cnt = 8;
  my.nakama_cnt = 9;
  my.map_no = 0;
  rig.state.item_list[3] = Sjis("やくそう");
  rig.state.reaitem_list[200] = Sjis("ひかりのたま");
  rig.state.nakama_list[254] = Sjis("ゴン");
  rig.state.name_list[1] = Sjis("みどりの森");
}

// One turn: no day taken, the event chosen by the `encounter` and `outcome` draws, its own draws, no
// training offer.
void Turn(RulesRig& rig, int32_t encounter, int32_t outcomeRange, int32_t outcome, const Draws& own) {
  // Draw order: range 5 (1, so no day is lost), encounter range 11, the outcome, the event's own
  // draws, then range 50 (1, so the training offer stays hidden; 0 would show it).
  rig.random.expect(5, 1);
  rig.random.expect(11, encounter);
  rig.random.expect(outcomeRange, outcome);
  for (auto [n, value] : own) rig.random.expect(n, value);
  rig.random.expect(50, 1);
  rig.game.bouken_bClick();
}

// Describes one event. It is run for every combination of its encounter draws and its outcome
// draws.
struct EventCase {
  const char* name;
  std::vector<int32_t> encounters;  // the encounter draws (random 11) that meet it
  int32_t outcomeRange;             // the encounter's outcome draw: 17, 2, 4 or 8
  std::vector<int32_t> outcomes;    // the outcome draws that choose this event
  int32_t mp;                       // decides the traps
  Draws own;
  const char* sound;  // empty: silent
  const char* picture;
  Rgb color;
  const char* message;  // UTF-8
  void (*effects)(tmy&);
};

// Built once on first use and returned by reference, so the cases are not rebuilt for each test.
const std::vector<EventCase>& EventCases() {
  using colors::aqua, colors::red, colors::white, colors::yellow;
  static const std::vector<EventCase> cases = {
      // Battles: random 11 from 0 to 5, then random 17.
      {"enemy beaten, money",
       {0, 1, 2, 3, 4, 5},
       17,
       {0, 1, 2, 3, 4},
       5,
       {{5, 4}},
       "teki.wav",
       "teki.bmp",
       white,
       "敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\rお金12円かくとく！",
       [](tmy& my) {
         // This is a battle won with money: the own draw of 4 from range 5 is the money draw, and
         // the message names the 12 gold.
         my.exp_pt += 1;
         my.gold += 12;
       }},
      {"the day ends",
       {0, 1, 2, 3, 4, 5},
       17,
       {5, 16},
       5,
       {},
       "hi.wav",
       "hi.bmp",
       white,
       "日が暮れた",
       [](tmy& my) { my.days_left -= 1; }},
      {"enemy attack",
       {0, 1, 2, 3, 4, 5},
       17,
       {6, 9, 10},
       5,
       {},
       "teki.wav",
       "teki.bmp",
       red,
       "敵が現れた!!\r敵の攻撃!!\r7ダメージ受けた！",
       [](tmy& my) { my.hp -= 7; }},
      {"enemy beaten, item (empty entry redrawn)",
       {0, 1, 2, 3, 4, 5},
       17,
       {7, 8},
       5,
       {{255, 0}, {255, 3}},
       "teki.wav",
       "teki.bmp",
       white,
       "敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\r【やくそう】を見つけた!!",
       [](tmy& my) {
         // The first draw from range 255 returns 0, which lands on an empty entry, so a second
         // draw is taken; 3 hits "やくそう" from MidGame.
         my.exp_pt += 1;
         my.item_cnt += 1;
       }},
      {"boss beaten",
       {0, 1, 2, 3, 4, 5},
       17,
       {11},
       5,
       {},
       "boss.wav",
       "boss.bmp",
       white,
       "ボスが現れた!!\rあなたの攻撃\rボスをコナゴナにした!!"
       "\r経験値を10かくとく！\rNEXTMAP【みどりの森のほこら】に入った!!",
       [](tmy& my) {
         // Beating the boss moves from map 0 to 1. The message appends "のほこら" to name_list[1], and
         // the move costs 10 days.
         my.map_no += 1;
         my.exp_pt += 10;
         my.days_left -= 10;
       }},
      {"extra enemy beaten",
       {0, 1, 2, 3, 4, 5},
       17,
       {12},
       5,
       {{255, 200}},
       "ex.wav",
       "ex.bmp",
       white,
       "ＥＸＴＲＡエネミーが現れた!!\rあなたの攻撃\rなんとかやっつけた!!"
       "\r経験値を5かくとく！\rレアitem【ひかりのたま】を見つけた!!",
       [](tmy& my) {
         // The rare item draw of 200 lands on reaitem_list[200].
         my.exp_pt += 5;
         my.reaitem_cnt += 1;
       }},
      {"extra enemy attack",
       {0, 1, 2, 3, 4, 5},
       17,
       {13},
       5,
       {},
       "ex.wav",
       "ex.bmp",
       red,
       "ＥＸＴＲＡエネミーが現れた!!\r敵の攻撃!!\r9ダメージ受けた！",
       [](tmy& my) { my.hp -= 9; }},
      {"boss attack",
       {0, 1, 2, 3, 4, 5},
       17,
       {14},
       5,
       {},
       "boss.wav",
       "boss.bmp",
       red,
       "ボスが現れた!!\rボスの攻撃!!\r10ダメージ受けた！",
       [](tmy& my) { my.hp -= 10; }},
      {"attack dodged",
       {0, 1, 2, 3, 4, 5},
       17,
       {15},
       5,
       {},
       "teki.wav",
       "teki.bmp",
       white,
       "敵が現れた!!\r敵の攻撃!!\rすばやく交わした!!\r経験値1かくとく！",
       [](tmy& my) { my.exp_pt += 1; }},
      // A severe trap or an empty chest: random 11 = 6, then random 2.
      {"severe trap disarmed",
       {6},
       2,
       {0},
       2,
       {},
       "wana.wav",
       "wana2.bmp",
       white,
       "凶暴なワナがあった!!\rワナを解除した!!\rMPを2消費した\r経験値が2増えた",
       [](tmy& my) {
         // With mp 2 the severe trap is disarmed for 2 mp. With mp 1 it springs instead and takes
         // a range 3 draw.
         my.exp_pt += 2;
         my.mp -= 2;
       }},
      {"severe trap springs",
       {6},
       2,
       {0},
       1,
       {{3, 2}},
       "wana.wav",
       "wana2.bmp",
       red,
       "凶暴なワナがあった!!\rMpが足りない!!\r20ダメージうけた",
       [](tmy& my) { my.hp -= 20; }},
      {"empty chest",
       {6},
       2,
       {1},
       5,
       {},
       "takara.wav",
       "kara.bmp",
       white,
       "宝箱を発見した!!\r空だった････",
       [](tmy&) {}},
      // A trap or a treasure chest: random 11 = 7 or 8, then random 2.
      {"trap disarmed",
       {7, 8},
       2,
       {0},
       1,
       {},
       "wana.wav",
       "wana.bmp",
       white,
       "ワナがあった!!\rワナを解除した!!\rMPを1消費した\r経験値が1増えた",
       [](tmy& my) {
         // With mp 1 the ordinary trap is disarmed. With mp 0 it springs and takes a range 2 draw.
         my.mp -= 1;
         my.exp_pt += 1;
       }},
      {"trap springs",
       {7, 8},
       2,
       {0},
       0,
       {{2, 1}},
       "wana.wav",
       "wana.bmp",
       red,
       "ワナがあった!!\rMpが足りない!!\r10ダメージうけた",
       [](tmy& my) { my.hp -= 10; }},
      {"treasure chest",
       {7, 8},
       2,
       {1},
       5,
       {{255, 3}},
       "takara.wav",
       "takara.bmp",
       white,
       "宝箱を発見した!!\r【やくそう】を手に入れた!!",
       [](tmy& my) { my.item_cnt += 1; }},
      // Shrines and springs: random 11 = 9, then random 4.
      {"shrine of hit points",
       {9},
       4,
       {0},
       5,
       {},
       "hakken.wav",
       "hokora.bmp",
       aqua,
       "しんぴのほこらを見つけた！\r最大Hpが1上がった",
       [](tmy& my) { my.max_hp += 1; }},
      {"shrine of magic points",
       {9},
       4,
       {1},
       5,
       {},
       "hakken.wav",
       "hokora.bmp",
       aqua,
       "しんぴのほこらを見つけた！\r最大Mpが1上がった",
       [](tmy& my) { my.max_mp += 1; }},
      {"goddess spring",
       {9},
       4,
       {2},
       5,
       {},
       "hp.wav",
       "megami.bmp",
       aqua,
       "女神様の泉を見つけた！\rHpが5回復した!!",
       [](tmy& my) { my.hp += 5; }},
      {"demon spring",
       {9},
       4,
       {3},
       5,
       {},
       "hp.wav",
       "majin.bmp",
       aqua,
       "魔人様の泉を見つけた！\rMpが5回復した!!",
       [](tmy& my) { my.mp += 5; }},
      // Castles, companions and quiet days: random 11 = 10, then random 8.
      {"dream castle",
       {10},
       8,
       {0, 1},
       5,
       {},
       "vo.wav",
       "vo.bmp",
       yellow,
       "夢のヴォマクト城を発見した！\rお金が1.5倍になった!!",
       [](tmy& my) {
         // 101 + 101 / 2 = 101 + 50 = 151, truncated; the castle also costs 10 days.
         my.gold = 151;
         my.days_left -= 10;
       }},
      {"nothing happens",
       {10},
       8,
       {2, 3},
       5,
       {},
       "",
       "black.bmp",
       white,
       "なにもおきなかった。",
       [](tmy& my) { my.days_left -= 1; }},
      {"enemy flees",
       {10},
       8,
       {4, 5},
       5,
       {},
       "teki.wav",
       "teki.bmp",
       white,
       "敵が現れた!!\r敵は逃げて行った!!\rお金を5円拾った",
       [](tmy& my) { my.gold += 5; }},
      {"a companion joins",
       {10},
       8,
       {6},
       5,
       {{255, 254}},
       "nakama.wav",
       "nakama.bmp",
       white,
       "ゴンが仲間になった!!",
       [](tmy& my) {
         // The name draw of 254 lands on nakama_list[254], "ゴン"; joining costs 10 days.
         my.nakama_cnt += 1;
         my.days_left -= 10;
       }},
      {"time castle",
       {10},
       8,
       {7},
       5,
       {},
       "toki.wav",
       "toki.bmp",
       yellow,
       "幻の時間城を発見した!!\r時間が１０日さかのぼった!!",
       [](tmy& my) { my.days_left += 10; }},
  };
  return cases;
}

// The expected log is a white colour line, the sound if any, the picture, the event's colour, then
// the message. exhausted() confirms every queued draw was taken.
TEST(AdventureTurn, EveryOutcomeOfEveryEncounterIsToldAndTakesEffect) {
  for (const EventCase& event : EventCases()) {
    for (int32_t encounter : event.encounters) {
      for (int32_t outcome : event.outcomes) {
        SCOPED_TRACE(std::string(event.name) + ", encounter draw " + std::to_string(encounter) +
                     ", outcome draw " + std::to_string(outcome));
        RulesRig rig;
        MidGame(rig);
        rig.state.my.mp = event.mp;
        tmy expected = rig.state.my;
        event.effects(expected);

        Turn(rig, encounter, event.outcomeRange, outcome, event.own);

        std::vector<std::string> told = {ColorLine(colors::white)};
        // An empty sound string, used by "nothing happens", means no sound line is logged.
        if (*event.sound) told.push_back(std::string("sound ") + event.sound);
        told.push_back(std::string("picture ") + event.picture);
        told.push_back(ColorLine(event.color));
        told.push_back("type " + Sjis(event.message));
        EXPECT_EQ(told, Told(rig.view.log));
        EXPECT_EQ(Describe(expected), Describe(rig.state.my));
        EXPECT_TRUE(rig.random.exhausted());
        EXPECT_FALSE(rig.view.isVisible(Control::tokkun_b));
      }
    }
  }
}

// Only a day draw of 0 from range 5 costs a day. With the time castle's +10 that gives 300 - 1 +
// 10 = 309, otherwise 310.
TEST(AdventureTurn, OnePressInFiveCostsADayBeforeTheEvent) {
  for (int32_t draw = 0; draw < 5; ++draw) {
    RulesRig rig;
    MidGame(rig);
    rig.random = {{5, draw}, {11, 10}, {8, 7}, {50, 1}};  // the time castle
    rig.game.bouken_bClick();
    EXPECT_EQ(draw == 0 ? 309 : 310, rig.state.my.days_left) << "day draw " << draw;
  }
}

// Each tuple is shown before, offer draw, shown after. Hidden with draw 0 becomes shown, hidden
// with draw 1 stays hidden, and shown with draw 1 stays shown.
TEST(AdventureTurn, TheTrainingOfferShowsOnADrawOfZeroAndIsNeverHidden) {
  for (auto [shownBefore, offer, shownAfter] :
       {std::tuple{false, 0, true}, {false, 1, false}, {true, 1, true}}) {
    RulesRig rig;
    MidGame(rig);
    rig.view.at(Control::tokkun_b).visible = shownBefore;
    rig.random = {{5, 1}, {11, 10}, {8, 2}, {50, offer}};
    rig.game.bouken_bClick();
    EXPECT_EQ(shownAfter, rig.view.isVisible(Control::tokkun_b));
  }
}

// The expected damage is the last field. Every row expects the minimum of 1 except the fifth, lv 5
// with adx 2 and mp 0, which expects 10 for contrast.
TEST(AdventureTurn, DamageIsAtLeastOne) {
  struct Case {
    int32_t encounter, outcomeRange, outcome;
    int32_t lv, vit_pt, adx_pt, mp;
    Draws own;
    int32_t damage;
  };
  const Case cases[] = {
      {0, 17, 6, 1, 5, 0, 5, {}, 1},        // enemy
      {0, 17, 13, 1, 5, 0, 5, {}, 1},       // extra enemy
      {0, 17, 14, 1, 5, 0, 5, {}, 1},       // boss
      {6, 2, 0, 3, 0, 10, 1, {{3, 2}}, 1},  // severe trap with mp 1
      {6, 2, 0, 5, 0, 2, 0, {{3, 2}}, 10},  // severe trap
      {7, 2, 0, 1, 0, 9, 0, {{2, 1}}, 1},   // trap
  };
  for (const Case& c : cases) {
    RulesRig rig;
    tmy& my = rig.state.my;
    // Starting from hp 10 lets the check read 10 - damage.
    my.lv = c.lv, my.vit_pt = c.vit_pt, my.adx_pt = c.adx_pt, my.mp = c.mp, my.hp = 10;
    Turn(rig, c.encounter, c.outcomeRange, c.outcome, c.own);
    EXPECT_EQ(10 - c.damage, my.hp) << "encounter " << c.encounter << " outcome " << c.outcome;
    EXPECT_TRUE(rig.random.exhausted());
  }
}

// 5 becomes 7 (5 + 2), 1 stays 1 since 1 / 2 is 0, and INT_MAX stays INT_MAX instead of
// overflowing.
TEST(AdventureTurn, TheDreamCastleAddsHalfTheGoldTruncated) {
  for (auto [before, after] : {std::pair{0, 0}, {1, 1}, {5, 7}, {101, 151}, {INT_MAX, INT_MAX}}) {
    RulesRig rig;
    rig.state.my.gold = before;
    Turn(rig, 10, 8, 0, {});
    EXPECT_EQ(after, rig.state.my.gold) << "from " << before;
  }
}

// INT_MAX - 3 plus 10 days stops at INT_MAX.
TEST(AdventureTurn, TheTimeCastleStopsAtTheLargestDayCount) {
  RulesRig rig;
  rig.state.my.days_left = INT_MAX - 3;
  Turn(rig, 10, 8, 7, {});
  EXPECT_EQ(INT_MAX, rig.state.my.days_left);
}

// Past map 255 the message shows the next map's number in place of a name. From INT_MAX the
// message shows 2147483648, while map_no itself stays at INT_MAX.
TEST(AdventureTurn, ABossBeyondTheLastMapIsNamedByItsNumber) {
  for (auto [before, name, after] : {std::tuple{255, "256", 256}, {INT_MAX, "2147483648", INT_MAX}}) {
    RulesRig rig;
    rig.state.my.map_no = before;
    Turn(rig, 0, 17, 11, {});
    EXPECT_EQ(
        "type " +
            Sjis("ボスが現れた!!\rあなたの攻撃\rボスをコナゴナにした!!\r経験値を10かくとく！\rNEXTMAP【") +
            name + Sjis("のほこら】に入った!!"),
        Told(rig.view.log).back());
    EXPECT_EQ(after, rig.state.my.map_no);
  }
}

// No usable names remain, so no name draw is queued and "？？？？" is used. The companion count still
// rises from 0 to 1.
TEST(AdventureTurn, ANamePickWithoutCandidatesTakesAFixedName) {
  RulesRig rig;
  rig.state.nakama_list[255] = Sjis("ななし");  // the last entry is never a candidate
  Turn(rig, 10, 8, 6, {});                      // no name draw at all
  EXPECT_EQ("type " + Sjis("？？？？が仲間になった!!"), Told(rig.view.log).back());
  EXPECT_EQ(1, rig.state.my.nakama_cnt);
  EXPECT_TRUE(rig.random.exhausted());
}

// Only the draws taken before the throw are queued. The day draw of 0 costs one day (300 to 299),
// and the sound is logged before the missing picture throws.
TEST(AdventureTurn, AMissingPictureEndsTheTurnAfterTheDayAndTheSound) {
  RulesRig rig;
  MidGame(rig);
  rig.view.missingPictures.insert("teki.bmp");
  rig.random = {{5, 0}, {11, 0}, {17, 0}};  // money is not drawn, nor the offer
  tmy expected = rig.state.my;
  expected.days_left -= 1;
  EXPECT_THROW(rig.game.bouken_bClick(), GameError);
  EXPECT_EQ((std::vector<std::string>{ColorLine(colors::white), "sound teki.wav"}), Told(rig.view.log));
  EXPECT_EQ(Describe(expected), Describe(rig.state.my));
  EXPECT_TRUE(rig.random.exhausted());
}

}  // namespace
