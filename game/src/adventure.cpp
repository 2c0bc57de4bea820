// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/cp932.h"
#include "game/game.h"
#include "game/map_name.h"
#include "game/saturating.h"

// The adventure turn: a day may pass, one event is drawn and told, and the training offer may
// show. The turn neither clamps nor judges; the next status refresh does.
//
// An event is drawn in two steps: the encounter draw (random 11) picks what the hero meets (a
// battle, a severe trap or an empty chest, a trap or a treasure chest, a shrine or a spring, a
// castle, a companion or a quiet day), then that encounter's outcome draw picks the event; a trap
// is disarmed or springs by the magic points left.

namespace {

// What an event's own draws and the hero's values make of it: its message, and the amount its
// change uses (money, damage).
struct Outcome {
  std::string message;
  int32_t amount = 0;
};

struct EventRow {
  int32_t encounterLow, encounterHigh;  // the encounter draws (random 11) that lead here
  int32_t outcomeRange;                 // the encounter's outcome draw: random outcomeRange
  uint32_t outcomes;                    // bit i: outcome draw i chooses this event
  int32_t mpLow, mpHigh;                // the magic points (inclusive) for which it does
  std::string_view sound;               // empty: the event is silent
  std::string_view picture;
  Rgb color;
  // Makes the event's own draws (money, a trap's damage, a name) and its message.
  Outcome (*tell)(const GameState& state, RandomSource& random);
  void (*change)(tmy& my, int32_t amount);
};

constexpr uint32_t Draws(std::initializer_list<int> values) {
  uint32_t mask = 0;
  for (int value : values) mask |= 1u << value;
  return mask;
}

constexpr int32_t kAnyMp = INT32_MIN, kNoLimit = INT32_MAX;

// Entries 0 to 254 are the candidates; an empty one is drawn again.
std::string PickName(const NameList& list, RandomSource& random) {
  const bool any =
      std::any_of(list.begin(), list.end() - 1, [](const std::string& name) { return !name.empty(); });
  // A list without any candidate would make the redraws endless.
  if (!any) return Sjis("？？？？");
  for (;;) {
    const std::string& name = list[static_cast<size_t>(random.random(255))];
    if (!name.empty()) return name;
  }
}

int32_t AtLeastOne(int64_t damage) { return saturated(std::max<int64_t>(1, damage)); }

std::string Text(int32_t n) { return std::to_string(n); }

Outcome Said(const char* utf8) { return {Sjis(utf8)}; }

Outcome Hurt(const char* before, int32_t damage, const char* after) {
  return {Sjis(before) + Text(damage) + Sjis(after), damage};
}

void LoseHp(tmy& my, int32_t damage) { add_saturating(my.hp, -int64_t{damage}); }

using colors::aqua, colors::red, colors::white, colors::yellow;

// Every event of the turn, in the order of the encounter draw.
const EventRow kEvents[] = {
    // Battles: encounter 0 to 5, then random 17.
    {0, 5, 17, Draws({0, 1, 2, 3, 4}), kAnyMp, kNoLimit, "teki.wav", "\\cg\\teki.bmp", white,
     [](const GameState&, RandomSource& random) -> Outcome {
       const int32_t g = 8 + random.random(5);
       return {Sjis("敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\rお金") + Text(g) +
                   Sjis("円かくとく！"),
               g};
     },
     [](tmy& my, int32_t g) {
       add_saturating(my.exp_pt, 1);
       add_saturating(my.gold, g);
     }},
    {0, 5, 17, Draws({5, 16}), kAnyMp, kNoLimit, "hi.wav", "\\cg\\hi.bmp", white,
     [](const GameState&, RandomSource&) { return Said("日が暮れた"); },
     [](tmy& my, int32_t) { add_saturating(my.days_left, -1); }},
    {0, 5, 17, Draws({6, 9, 10}), kAnyMp, kNoLimit, "teki.wav", "\\cg\\teki.bmp", red,
     [](const GameState& state, RandomSource&) {
       return Hurt("敵が現れた!!\r敵の攻撃!!\r", AtLeastOne(int64_t{state.my.lv} - state.my.vit_pt),
                   "ダメージ受けた！");
     },
     LoseHp},
    {0, 5, 17, Draws({7, 8}), kAnyMp, kNoLimit, "teki.wav", "\\cg\\teki.bmp", white,
     [](const GameState& state, RandomSource& random) -> Outcome {
       return {Sjis("敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\r【") +
               PickName(state.item_list, random) + Sjis("】を見つけた!!")};
     },
     [](tmy& my, int32_t) {
       add_saturating(my.exp_pt, 1);
       add_saturating(my.item_cnt, 1);
     }},
    {0, 5, 17, Draws({11}), kAnyMp, kNoLimit, "boss.wav", "\\cg\\boss.bmp", white,
     [](const GameState& state, RandomSource&) -> Outcome {
       return {Sjis("ボスが現れた!!\rあなたの攻撃\rボスをコナゴナにした!!\r経験値を10かくとく！\rNEXTMAP【") +
               map_name(state, int64_t{state.my.map_no} + 1) + Sjis("のほこら】に入った!!")};
     },
     [](tmy& my, int32_t) {
       add_saturating(my.map_no, 1);
       add_saturating(my.exp_pt, 10);
       add_saturating(my.days_left, -10);
     }},
    {0, 5, 17, Draws({12}), kAnyMp, kNoLimit, "ex.wav", "\\cg\\ex.bmp", white,
     [](const GameState& state, RandomSource& random) -> Outcome {
       return {Sjis("ＥＸＴＲＡエネミーが現れた!!\rあなたの攻撃\rなんとかやっつけた!!"
                    "\r経験値を5かくとく！\rレアitem【") +
               PickName(state.reaitem_list, random) + Sjis("】を見つけた!!")};
     },
     [](tmy& my, int32_t) {
       add_saturating(my.exp_pt, 5);
       add_saturating(my.reaitem_cnt, 1);
     }},
    {0, 5, 17, Draws({13}), kAnyMp, kNoLimit, "ex.wav", "\\cg\\ex.bmp", red,
     [](const GameState& state, RandomSource&) {
       return Hurt("ＥＸＴＲＡエネミーが現れた!!\r敵の攻撃!!\r",
                   AtLeastOne(int64_t{state.my.lv} + 2 - state.my.vit_pt), "ダメージ受けた！");
     },
     LoseHp},
    {0, 5, 17, Draws({14}), kAnyMp, kNoLimit, "boss.wav", "\\cg\\boss.bmp", red,
     [](const GameState& state, RandomSource&) {
       return Hurt("ボスが現れた!!\rボスの攻撃!!\r", AtLeastOne(int64_t{state.my.lv} + 3 - state.my.vit_pt),
                   "ダメージ受けた！");
     },
     LoseHp},
    {0, 5, 17, Draws({15}), kAnyMp, kNoLimit, "teki.wav", "\\cg\\teki.bmp", white,
     [](const GameState&, RandomSource&) {
       return Said("敵が現れた!!\r敵の攻撃!!\rすばやく交わした!!\r経験値1かくとく！");
     },
     [](tmy& my, int32_t) { add_saturating(my.exp_pt, 1); }},

    // A severe trap or an empty chest: encounter 6, then random 2. Disarming costs 2 magic points.
    {6, 6, 2, Draws({0}), 2, kNoLimit, "wana.wav", "\\cg\\wana2.bmp", white,
     [](const GameState&, RandomSource&) {
       return Said("凶暴なワナがあった!!\rワナを解除した!!\rMPを2消費した\r経験値が2増えた");
     },
     [](tmy& my, int32_t) {
       add_saturating(my.exp_pt, 2);
       add_saturating(my.mp, -2);
     }},
    {6, 6, 2, Draws({0}), kAnyMp, 1, "wana.wav", "\\cg\\wana2.bmp", red,
     [](const GameState& state, RandomSource& random) {
       return Hurt("凶暴なワナがあった!!\rMpが足りない!!\r",
                   AtLeastOne(random.random(3) + 2 * int64_t{state.my.lv} - state.my.adx_pt),
                   "ダメージうけた");
     },
     LoseHp},
    {6, 6, 2, Draws({1}), kAnyMp, kNoLimit, "takara.wav", "\\cg\\kara.bmp", white,
     [](const GameState&, RandomSource&) { return Said("宝箱を発見した!!\r空だった････"); },
     [](tmy&, int32_t) {}},

    // A trap or a treasure chest: encounter 7 or 8, then random 2. Disarming costs 1 magic point.
    {7, 8, 2, Draws({0}), 1, kNoLimit, "wana.wav", "\\cg\\wana.bmp", white,
     [](const GameState&, RandomSource&) {
       return Said("ワナがあった!!\rワナを解除した!!\rMPを1消費した\r経験値が1増えた");
     },
     [](tmy& my, int32_t) {
       add_saturating(my.mp, -1);
       add_saturating(my.exp_pt, 1);
     }},
    {7, 8, 2, Draws({0}), kAnyMp, 0, "wana.wav", "\\cg\\wana.bmp", red,
     [](const GameState& state, RandomSource& random) {
       return Hurt("ワナがあった!!\rMpが足りない!!\r",
                   AtLeastOne(random.random(2) + int64_t{state.my.lv} + 1 - state.my.adx_pt),
                   "ダメージうけた");
     },
     LoseHp},
    {7, 8, 2, Draws({1}), kAnyMp, kNoLimit, "takara.wav", "\\cg\\takara.bmp", white,
     [](const GameState& state, RandomSource& random) -> Outcome {
       return {Sjis("宝箱を発見した!!\r【") + PickName(state.item_list, random) + Sjis("】を手に入れた!!")};
     },
     [](tmy& my, int32_t) { add_saturating(my.item_cnt, 1); }},

    // Shrines and springs: encounter 9, then random 4.
    {9, 9, 4, Draws({0}), kAnyMp, kNoLimit, "hakken.wav", "\\cg\\hokora.bmp", aqua,
     [](const GameState&, RandomSource&) { return Said("しんぴのほこらを見つけた！\r最大Hpが1上がった"); },
     [](tmy& my, int32_t) { add_saturating(my.max_hp, 1); }},
    {9, 9, 4, Draws({1}), kAnyMp, kNoLimit, "hakken.wav", "\\cg\\hokora.bmp", aqua,
     [](const GameState&, RandomSource&) { return Said("しんぴのほこらを見つけた！\r最大Mpが1上がった"); },
     [](tmy& my, int32_t) { add_saturating(my.max_mp, 1); }},
    {9, 9, 4, Draws({2}), kAnyMp, kNoLimit, "hp.wav", "\\cg\\megami.bmp", aqua,
     [](const GameState&, RandomSource&) { return Said("女神様の泉を見つけた！\rHpが5回復した!!"); },
     [](tmy& my, int32_t) { add_saturating(my.hp, 5); }},
    {9, 9, 4, Draws({3}), kAnyMp, kNoLimit, "hp.wav", "\\cg\\majin.bmp", aqua,
     [](const GameState&, RandomSource&) { return Said("魔人様の泉を見つけた！\rMpが5回復した!!"); },
     [](tmy& my, int32_t) { add_saturating(my.mp, 5); }},

    // Castles, a companion, a quiet day: encounter 10, then random 8.
    {10, 10, 8, Draws({0, 1}), kAnyMp, kNoLimit, "vo.wav", "\\cg\\vo.bmp", yellow,
     [](const GameState&, RandomSource&) {
       return Said("夢のヴォマクト城を発見した！\rお金が1.5倍になった!!");
     },
     [](tmy& my, int32_t) {
       add_saturating(my.gold, my.gold / 2);
       add_saturating(my.days_left, -10);
     }},
    {10, 10, 8, Draws({2, 3}), kAnyMp, kNoLimit, "", "\\cg\\black.bmp", white,
     [](const GameState&, RandomSource&) { return Said("なにもおきなかった。"); },
     [](tmy& my, int32_t) { add_saturating(my.days_left, -1); }},
    {10, 10, 8, Draws({4, 5}), kAnyMp, kNoLimit, "teki.wav", "\\cg\\teki.bmp", white,
     [](const GameState&, RandomSource&) {
       return Said("敵が現れた!!\r敵は逃げて行った!!\rお金を5円拾った");
     },
     [](tmy& my, int32_t) { add_saturating(my.gold, 5); }},
    {10, 10, 8, Draws({6}), kAnyMp, kNoLimit, "nakama.wav", "\\cg\\nakama.bmp", white,
     [](const GameState& state, RandomSource& random) -> Outcome {
       return {PickName(state.nakama_list, random) + Sjis("が仲間になった!!")};
     },
     [](tmy& my, int32_t) {
       add_saturating(my.nakama_cnt, 1);
       add_saturating(my.days_left, -10);
     }},
    {10, 10, 8, Draws({7}), kAnyMp, kNoLimit, "toki.wav", "\\cg\\toki.bmp", yellow,
     [](const GameState&, RandomSource&) {
       return Said("幻の時間城を発見した!!\r時間が１０日さかのぼった!!");
     },
     [](tmy& my, int32_t) { add_saturating(my.days_left, 10); }},
};

// Makes the encounter draw, then that encounter's outcome draw, and finds the one row they choose.
const EventRow& DrawEvent(RandomSource& random, int32_t mp) {
  const int32_t encounter = random.random(11);
  const auto meets = [encounter](const EventRow& row) {
    return encounter >= row.encounterLow && encounter <= row.encounterHigh;
  };
  const int32_t outcome =
      random.random(std::find_if(std::begin(kEvents), std::end(kEvents), meets)->outcomeRange);
  return *std::find_if(std::begin(kEvents), std::end(kEvents), [&](const EventRow& row) {
    return meets(row) && ((row.outcomes >> outcome) & 1u) && mp >= row.mpLow && mp <= row.mpHigh;
  });
}

}  // namespace

void Game::bouken_bClick() {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  // A press costs a day one time in five.
  if (random(5) == 0) add_saturating(my.days_left, -1);

  const EventRow& event = DrawEvent(random_, my.mp);
  if (!event.sound.empty()) play_wav(std::string(event.sound));
  show_picture(event.picture);
  const Outcome outcome = event.tell(state_, random_);
  view_.setFontColor(Control::moji_l, event.color);
  moji_print(outcome.message);
  event.change(my, outcome.amount);

  // The training offer; only training hides the button again.
  if (random(50) == 0) view_.setVisible(Control::tokkun_b, true);
}
