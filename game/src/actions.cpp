// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <string>

#include "game/catalogue.h"
#include "game/draw_table.h"
#include "game/game.h"
#include "game/saturating.h"

// The three actions beside the adventure button: heal with magic, train once, go shopping. Like the
// turn they only change the values; the next status refresh clamps and judges them.

namespace {

constexpr int32_t kMagicCost = 2;     // MP per heal
constexpr int32_t kTrainingFee = 20;  // gold
constexpr int32_t kTrainingDays = 7;
constexpr int32_t kShoppingMinimum = 10;  // gold
constexpr int32_t kShoppingDays = 5;

void RefillHp(tmy& my) { my.hp = my.max_hp; }
void RefillMp(tmy& my) { my.mp = my.max_mp; }

// The training draw (random 14): what is typed after "１週間、特訓した!!\r", and the gain.
constexpr TableRow kTraining[] = {
    {Draws(0), GameText("最大HPが1増えた!!"), Add<&tmy::max_hp>},
    {Draws(1), GameText("最大MPが1増えた!!"), Add<&tmy::max_mp>},
    {Draws(2), GameText("攻撃力が1増えた!!"), Add<&tmy::str_pt>},
    {Draws(3), GameText("魔力が1増えた!!"), Add<&tmy::int_pt>},
    {Draws(4, 5, 6, 7, 8, 9), GameText("経験値が1増えた"), Add<&tmy::exp_pt>},
    {Draws(10, 11, 12), GameText("強くなったような気がする"), Nothing},
    {Draws(13), GameText("経験値が3増えた"), Add<&tmy::exp_pt, 3>},
};
static_assert(CoversDraw<TableRow>(kTraining, 14));

using Gold = ValueSet;
constexpr auto AnItem = Add<&tmy::item_cnt>;

// The shop, by the gold held. Rare items and companions are not counted as items.
// The ranges are uneven on purpose: 301 to 499 is one range, 500 to 600 the next.
constexpr TableRow kShop[] = {
    {Gold::Range(10, 15), GameText("「薬草」を買った!!\rHpが１回復した"), And<Add<&tmy::hp>, AnItem>},
    {Gold::Range(16, 19), GameText("「赤い実」を買った!!\rMpが１回復した"), And<Add<&tmy::mp>, AnItem>},
    {Gold::Range(20, 30), GameText("「素早さの種」を買った!!\rADXが1upした"), And<Add<&tmy::adx_pt>, AnItem>},
    {Gold::Range(31, 40), GameText("「ハガネのよろい」を買った!!\rVITが1upした"),
     And<Add<&tmy::vit_pt>, AnItem>},
    {Gold::Range(41, 80), GameText("「ザムリ王剣」を買った!!\rSTRが1upした"), And<Add<&tmy::str_pt>, AnItem>},
    {Gold::Range(81, 110), GameText("「悪魔の実」を買った!!\rINTが1upした"), And<Add<&tmy::int_pt>, AnItem>},
    {Gold::Range(111, 130), GameText("「ぬるぺこ」を買った!!\rHpが完全回復した"), And<RefillHp, AnItem>},
    {Gold::Range(131, 150), GameText("「しあわせの靴」を買った!!\r経験値が5upした"),
     And<Add<&tmy::exp_pt, 5>, AnItem>},
    {Gold::Range(151, 165), GameText("「赤いドレス」を買った!!\rMpが完全回復した"), And<RefillMp, AnItem>},
    {Gold::Range(166, 190), GameText("「コクンコクン・クロス」を買った!!\r最大Hpが1upした"),
     And<Add<&tmy::max_hp>, AnItem>},
    {Gold::Range(191, 230), GameText("「風の子ＣＯＴＯＲＩ」を買った!!\r最大Mpが1upした"),
     And<Add<&tmy::max_mp>, AnItem>},
    {Gold::Range(231, 250), GameText("レアITEM「てぶくろ草」を買った!!"), Add<&tmy::reaitem_cnt>},
    {Gold::Range(251, 300), GameText("「時のたまご」を買った!!\r時が１ヶ月さかのぼった"),
     And<Add<&tmy::days_left, 30>, AnItem>},
    {Gold::Range(301, 499), GameText("仲間「ザムリザムリ」と友達になった!!"), Add<&tmy::nakama_cnt>},
    {Gold::Range(500, 600), GameText("「遠く風鳴る丘の出来事」を手に入れた!!\r経験値が30upした"),
     And<Add<&tmy::exp_pt, 30>, AnItem>},
    {Gold::Range(601, 700), GameText("「ワームホール」を手に入れた!!\r次のMAPへ移動した"),
     And<Add<&tmy::map_no>, AnItem>},
    {Gold::Range(701, 2000), GameText("仲間「ヒーロー・グリングリン」と友達になった!!"),
     Add<&tmy::nakama_cnt>},
    {Gold::Range(2001, 9999), GameText("仲間「探す者・シド」と友達になった!!"), Add<&tmy::nakama_cnt>},
};

}  // namespace

void Game::magic_bClick() {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  if (my.mp < kMagicCost) {
    moji_print(language_.text("MPが足りない！！"));
    return;
  }
  add_saturating(my.mp, -kMagicCost);
  // The button's hint promises one point; the heal is int_pt + 2 all the same.
  const int32_t healed = saturated(int64_t{my.int_pt} + 2);
  add_saturating(my.hp, healed);
  play_wav("hp.wav");
  moji_print(language_.format("HPが%s回復した!!", {std::to_string(healed)}));
}

void Game::tokkun_bClick() {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  if (my.gold < kTrainingFee) {
    moji_print(language_.text("お金が足りない!!"));
    return;
  }
  play_wav("kelpo.wav");
  add_saturating(my.gold, -kTrainingFee);
  add_saturating(my.days_left, -kTrainingDays);
  show_picture("\\cg\\tokkun.bmp");
  const TableRow& trained = *FirstHolding<TableRow>(kTraining, random(14));
  moji_print(language_.text("１週間、特訓した!!\r") + language_.text(trained.message));
  trained.change(my);
  // Hidden but still enabled: the shop button under it can be pressed again.
  view_.setVisible(Control::tokkun_b, false);
}

void Game::shop_bClick() {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  if (my.gold < kShoppingMinimum) {
    moji_print(language_.text("お金が足りない!!"));
    return;
  }
  play_wav("store.wav");
  add_saturating(my.days_left, -kShoppingDays);
  show_picture("\\cg\\store.bmp");
  // From 10000 gold on no row holds the gold: the money goes and nothing is typed or gained.
  if (const TableRow* bought = FirstHolding<TableRow>(kShop, my.gold)) {
    moji_print(language_.text(bought->message));
    bought->change(my);
  }
  my.gold = 0;
}
