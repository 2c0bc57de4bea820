// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "game/catalogue.h"
#include "game/draw_table.h"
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

// What an outcome's own draws and the hero's values make of it: its message, and the amount it
// adds to its row's amountTo (money won; damage, as a loss).
struct Told {
  std::string message;
  int64_t amount = 0;
};

// One outcome of an encounter.
struct Outcome {
  ValueSet values;         // the outcome draws that lead here
  ValueSet mp;             // the magic points for which it does
  std::string_view sound;  // empty: the event is silent
  std::string_view picture;
  Rgb color;
  // Makes the event's own draws (money, a trap's damage, a name) and its message.
  Told (*tell)(const Catalogue& language, const GameState& state, RandomSource& random);
  void (*change)(tmy& my);
  int32_t tmy::*amountTo = nullptr;  // null: the event has no amount
};

// What the hero meets, and the draw that picks among its outcomes.
struct Encounter {
  ValueSet values;       // the encounter draws (random 11) that lead here
  int32_t outcomeRange;  // the outcome draw: random outcomeRange
  std::span<const Outcome> outcomes;
};

constexpr ValueSet kAnyMp = ValueSet::Any();

// Entries 0 to 254 are the candidates; an empty one is drawn again.
std::string PickName(const Catalogue& language, const NameList& list, RandomSource& random) {
  const bool any =
      std::any_of(list.begin(), list.end() - 1, [](const std::string& name) { return !name.empty(); });
  // A list without any candidate would make the redraws endless.
  if (!any) return language.text("？？？？");
  for (;;) {
    const std::string& name = list[static_cast<size_t>(random.random(255))];
    if (!name.empty()) return name;
  }
}

int32_t AtLeastOne(int64_t damage) { return saturated(std::max<int64_t>(1, damage)); }

std::string Text(int32_t n) { return std::to_string(n); }

Told Said(const Catalogue& language, const char* original) { return {language.text(original)}; }

// original: the message with "%s" where the damage goes.
Told Hurt(const Catalogue& language, const char* original, int32_t damage) {
  return {language.format(original, {Text(damage)}), -int64_t{damage}};
}

using colors::aqua, colors::red, colors::white, colors::yellow;

// Battles: random 17.
constexpr Outcome kBattles[] = {
    {Draws(0, 1, 2, 3, 4), kAnyMp, "teki.wav", "\\cg\\teki.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource& random) -> Told {
       const int32_t g = 8 + random.random(5);
       return {language.format(
                   "敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\rお金%s円かくとく！",
                   {Text(g)}),
               g};
     },
     Add<&tmy::exp_pt>, &tmy::gold},
    {Draws(5, 16), kAnyMp, "hi.wav", "\\cg\\hi.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) { return Said(language, "日が暮れた"); },
     Add<&tmy::days_left, -1>},
    {Draws(6, 9, 10), kAnyMp, "teki.wav", "\\cg\\teki.bmp", red,
     [](const Catalogue& language, const GameState& state, RandomSource&) {
       return Hurt(language, "敵が現れた!!\r敵の攻撃!!\r%sダメージ受けた！",
                   AtLeastOne(int64_t{state.my.lv} - state.my.vit_pt));
     },
     Nothing, &tmy::hp},
    {Draws(7, 8), kAnyMp, "teki.wav", "\\cg\\teki.bmp", white,
     [](const Catalogue& language, const GameState& state, RandomSource& random) -> Told {
       return {language.format(
           "敵が現れた!!\rあなたの攻撃\r敵を粉砕した!!\r経験値1かくとく！\r【%s】を見つけた!!",
           {PickName(language, state.item_list, random)})};
     },
     And<Add<&tmy::exp_pt>, Add<&tmy::item_cnt>>},
    {Draws(11), kAnyMp, "boss.wav", "\\cg\\boss.bmp", white,
     [](const Catalogue& language, const GameState& state, RandomSource&) -> Told {
       return {
           language.format("ボスが現れた!!\rあなたの攻撃\rボスをコナゴナにした!!\r経験値を10かくとく！"
                           "\rNEXTMAP【%sのほこら】に入った!!",
                           {map_name(state, int64_t{state.my.map_no} + 1)})};
     },
     And<Add<&tmy::map_no>, Add<&tmy::exp_pt, 10>, Add<&tmy::days_left, -10>>},
    {Draws(12), kAnyMp, "ex.wav", "\\cg\\ex.bmp", white,
     [](const Catalogue& language, const GameState& state, RandomSource& random) -> Told {
       return {
           language.format("ＥＸＴＲＡエネミーが現れた!!\rあなたの攻撃\rなんとかやっつけた!!"
                           "\r経験値を5かくとく！\rレアitem【%s】を見つけた!!",
                           {PickName(language, state.reaitem_list, random)})};
     },
     And<Add<&tmy::exp_pt, 5>, Add<&tmy::reaitem_cnt>>},
    {Draws(13), kAnyMp, "ex.wav", "\\cg\\ex.bmp", red,
     [](const Catalogue& language, const GameState& state, RandomSource&) {
       return Hurt(language, "ＥＸＴＲＡエネミーが現れた!!\r敵の攻撃!!\r%sダメージ受けた！",
                   AtLeastOne(int64_t{state.my.lv} + 2 - state.my.vit_pt));
     },
     Nothing, &tmy::hp},
    {Draws(14), kAnyMp, "boss.wav", "\\cg\\boss.bmp", red,
     [](const Catalogue& language, const GameState& state, RandomSource&) {
       return Hurt(language, "ボスが現れた!!\rボスの攻撃!!\r%sダメージ受けた！",
                   AtLeastOne(int64_t{state.my.lv} + 3 - state.my.vit_pt));
     },
     Nothing, &tmy::hp},
    {Draws(15), kAnyMp, "teki.wav", "\\cg\\teki.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "敵が現れた!!\r敵の攻撃!!\rすばやく交わした!!\r経験値1かくとく！");
     },
     Add<&tmy::exp_pt>},
};

// A severe trap or an empty chest: random 2. Disarming costs 2 magic points.
constexpr Outcome kSevereTrapOrEmptyChest[] = {
    {Draws(0), ValueSet::AtLeast(2), "wana.wav", "\\cg\\wana2.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "凶暴なワナがあった!!\rワナを解除した!!\rMPを2消費した\r経験値が2増えた");
     },
     And<Add<&tmy::exp_pt, 2>, Add<&tmy::mp, -2>>},
    {Draws(0), kAnyMp, "wana.wav", "\\cg\\wana2.bmp", red,
     [](const Catalogue& language, const GameState& state, RandomSource& random) {
       return Hurt(language, "凶暴なワナがあった!!\rMpが足りない!!\r%sダメージうけた",
                   AtLeastOne(random.random(3) + 2 * int64_t{state.my.lv} - state.my.adx_pt));
     },
     Nothing, &tmy::hp},
    {Draws(1), kAnyMp, "takara.wav", "\\cg\\kara.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "宝箱を発見した!!\r空だった････");
     },
     Nothing},
};

// A trap or a treasure chest: random 2. Disarming costs 1 magic point.
constexpr Outcome kTrapOrTreasureChest[] = {
    {Draws(0), ValueSet::AtLeast(1), "wana.wav", "\\cg\\wana.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "ワナがあった!!\rワナを解除した!!\rMPを1消費した\r経験値が1増えた");
     },
     And<Add<&tmy::mp, -1>, Add<&tmy::exp_pt>>},
    {Draws(0), kAnyMp, "wana.wav", "\\cg\\wana.bmp", red,
     [](const Catalogue& language, const GameState& state, RandomSource& random) {
       return Hurt(language, "ワナがあった!!\rMpが足りない!!\r%sダメージうけた",
                   AtLeastOne(random.random(2) + int64_t{state.my.lv} + 1 - state.my.adx_pt));
     },
     Nothing, &tmy::hp},
    {Draws(1), kAnyMp, "takara.wav", "\\cg\\takara.bmp", white,
     [](const Catalogue& language, const GameState& state, RandomSource& random) -> Told {
       return {language.format("宝箱を発見した!!\r【%s】を手に入れた!!",
                               {PickName(language, state.item_list, random)})};
     },
     Add<&tmy::item_cnt>},
};

// Shrines and springs: random 4.
constexpr Outcome kShrineOrSpring[] = {
    {Draws(0), kAnyMp, "hakken.wav", "\\cg\\hokora.bmp", aqua,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "しんぴのほこらを見つけた！\r最大Hpが1上がった");
     },
     Add<&tmy::max_hp>},
    {Draws(1), kAnyMp, "hakken.wav", "\\cg\\hokora.bmp", aqua,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "しんぴのほこらを見つけた！\r最大Mpが1上がった");
     },
     Add<&tmy::max_mp>},
    {Draws(2), kAnyMp, "hp.wav", "\\cg\\megami.bmp", aqua,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "女神様の泉を見つけた！\rHpが5回復した!!");
     },
     Add<&tmy::hp, 5>},
    {Draws(3), kAnyMp, "hp.wav", "\\cg\\majin.bmp", aqua,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "魔人様の泉を見つけた！\rMpが5回復した!!");
     },
     Add<&tmy::mp, 5>},
};

void AddHalfTheGold(tmy& my) { add_saturating(my.gold, my.gold / 2); }

// Castles, a companion, a quiet day: random 8.
constexpr Outcome kCastleCompanionOrQuietDay[] = {
    {Draws(0, 1), kAnyMp, "vo.wav", "\\cg\\vo.bmp", yellow,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "夢のヴォマクト城を発見した！\rお金が1.5倍になった!!");
     },
     And<AddHalfTheGold, Add<&tmy::days_left, -10>>},
    {Draws(2, 3), kAnyMp, "", "\\cg\\black.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "なにもおきなかった。");
     },
     Add<&tmy::days_left, -1>},
    {Draws(4, 5), kAnyMp, "teki.wav", "\\cg\\teki.bmp", white,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "敵が現れた!!\r敵は逃げて行った!!\rお金を5円拾った");
     },
     Add<&tmy::gold, 5>},
    {Draws(6), kAnyMp, "nakama.wav", "\\cg\\nakama.bmp", white,
     [](const Catalogue& language, const GameState& state, RandomSource& random) -> Told {
       return {language.format("%sが仲間になった!!", {PickName(language, state.nakama_list, random)})};
     },
     And<Add<&tmy::nakama_cnt>, Add<&tmy::days_left, -10>>},
    {Draws(7), kAnyMp, "toki.wav", "\\cg\\toki.bmp", yellow,
     [](const Catalogue& language, const GameState&, RandomSource&) {
       return Said(language, "幻の時間城を発見した!!\r時間が１０日さかのぼった!!");
     },
     Add<&tmy::days_left, 10>},
};

// What the encounter draw (random 11) meets.
constexpr Encounter kEncounters[] = {
    {ValueSet::Range(0, 5), 17, kBattles},       // an enemy, a boss, the extra enemy, nightfall
    {Draws(6), 2, kSevereTrapOrEmptyChest},      // a trap that 2 MP disarm, or nothing
    {Draws(7, 8), 2, kTrapOrTreasureChest},      // a trap that 1 MP disarms, or an item
    {Draws(9), 4, kShrineOrSpring},              // raises a maximum or heals
    {Draws(10), 8, kCastleCompanionOrQuietDay},  // days, gold or a companion
};

// Every encounter draw meets something, and each of its outcome draws tells one event whatever
// the magic points.
constexpr bool EveryDrawTellsAnEvent() {
  if (!CoversDraw<Encounter>(kEncounters, 11)) return false;
  for (const Encounter& encounter : kEncounters) {
    for (int32_t mp : {std::numeric_limits<int32_t>::min(), 0, 1, 2, std::numeric_limits<int32_t>::max()}) {
      for (int32_t outcome = 0; outcome < encounter.outcomeRange; ++outcome) {
        const auto forMp = [mp](const Outcome& row) { return row.mp.holds(mp); };
        if (FirstHolding(encounter.outcomes, outcome, forMp) == nullptr) return false;
      }
    }
  }
  return true;
}
static_assert(EveryDrawTellsAnEvent());

// Makes the encounter draw, then that encounter's outcome draw, and finds the outcome they choose.
const Outcome& DrawEvent(RandomSource& random, int32_t mp) {
  const Encounter& encounter = *FirstHolding<Encounter>(kEncounters, random.random(11));
  const int32_t outcome = random.random(encounter.outcomeRange);
  return *FirstHolding(encounter.outcomes, outcome, [mp](const Outcome& row) { return row.mp.holds(mp); });
}

}  // namespace

void Game::bouken_bClick() {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  // A press costs a day one time in five.
  if (random(5) == 0) add_saturating(my.days_left, -1);

  const Outcome& event = DrawEvent(random_, my.mp);
  if (!event.sound.empty()) play_wav(std::string(event.sound));
  show_picture(event.picture);
  const Told told = event.tell(language_, state_, random_);
  view_.setFontColor(Control::moji_l, event.color);
  moji_print(told.message);
  event.change(my);
  if (event.amountTo != nullptr) add_saturating(my.*event.amountTo, told.amount);

  // The training offer; only training hides the button again.
  if (random(50) == 0) view_.setVisible(Control::tokkun_b, true);
}
