// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue.h"
#include "game/draw_table.h"
#include "game/game.h"
#include "game/map_name.h"
#include "game/point_text.h"
#include "game/saturating.h"

// The status refresh, every 10 ms: the one place that shows the hero's values, clamps them, levels
// up, ends the game and scores it. Timer2Timer takes the steps in their order.

// The fixed texts written on every tick, in the game's language, converted to code page 932 once.
struct RefreshTexts {
  explicit RefreshTexts(const Catalogue& language)
      : language(language.language()),
        status_title(language.text("ﾕｱ･ｽﾃｰﾀｽ")),
        items(language.text("ITEM:%s レアITEM:%s")),
        companions(language.text("仲間:%s人")),
        map(language.text("MAP【%sのほこら】")),
        days(language.text("死ぬまで後:%s日")),
        score(language.text("POINT:%s点")),
        record(language.text("(HI:%s点,▽%sさん)")) {}

  std::string language;
  std::string status_title, items, companions, map, days, score, record;
};

namespace {

constexpr int32_t kLevelThreshold = 30;  // experience per level, the same at every level
constexpr int32_t kScoreCap = 999999;

std::string status_panel(const tmy& my, const RefreshTexts& t) {
  const auto n = [](int32_t value) { return std::to_string(value); };
  return t.status_title + "\r" +                                      //
         "LV:" + n(my.lv) + " exp:" + n(my.exp_pt) + "/30\r" +        //
         "HP:" + n(my.hp) + "/" + n(my.max_hp) + "\r" +               //
         "MP:" + n(my.mp) + "/" + n(my.max_mp) + "\r" +               //
         "STR:" + n(my.str_pt) + "\r" +                               //
         "INT:" + n(my.int_pt) + "\r" +                               //
         "VIT:" + n(my.vit_pt) + "\r" +                               //
         "ADX:" + n(my.adx_pt) + "\r" +                               //
         "\r" +                                                       //
         "GOLD:" + n(my.gold) + "G\r" +                               //
         Fill(t.items, {n(my.item_cnt), n(my.reaitem_cnt)}) + "\r" +  //
         Fill(t.companions, {n(my.nakama_cnt)});
}

// The weighted sum against a fresh hero (365 days, 10 HP and MP, level 1), in 64 bits.
int64_t score_sum(const tmy& my) {
  return 10 * (365 - int64_t{my.days_left}) + 400 * int64_t{my.nakama_cnt} + 10 * (int64_t{my.hp} - 10) +
         10 * (int64_t{my.mp} - 10) + 1000 * (int64_t{my.lv} - 1) + 10 * (int64_t{my.max_hp} - 10) +
         9 * (int64_t{my.max_mp} - 10) + 100 * int64_t{my.str_pt} + 90 * int64_t{my.vit_pt} +
         120 * int64_t{my.int_pt} + 150 * int64_t{my.adx_pt} + 15 * int64_t{my.item_cnt} +
         500 * int64_t{my.reaitem_cnt} + 5 * int64_t{my.gold} + 300 * int64_t{my.map_no};
}

// The level-up's draw (random 5): what is typed after the two fixed lines, and what else rises.
constexpr TableRow kLevelUps[] = {
    {Draws(0), "", Nothing},
    {Draws(1), GameText("\r攻撃力が1上がった!!"), Add<&tmy::str_pt>},
    {Draws(2), GameText("\r防御力が1上がった!!"), Add<&tmy::vit_pt>},
    {Draws(3), GameText("\r素早さが1上がった!!"), Add<&tmy::adx_pt>},
    {Draws(4), GameText("\r魔力が1上がった!!"), Add<&tmy::int_pt>},
};
static_assert(CoversDraw<TableRow>(kLevelUps, 5));

}  // namespace

void Game::Timer2Timer() {
  const tmy& my = state_.my;
  // A picture of the level-up or the death that cannot be read is reported once per run, after
  // the tick, so that ticks running behind the error dialog find the tick's work already done.
  std::vector<std::string> unreadable;

  showStatus();
  clampValues();
  if (my.exp_pt >= kLevelThreshold) levelUp(unreadable);
  // Judged after the level-up, whose refill saves a hero at 0 hp.
  if (my.hp <= 0) die(unreadable);
  showScore();
  if (my.days_left <= 0) endOfDays();

  for (const std::string& error : unreadable) view_.showError(error);
}

void Game::showRefreshPicture(std::string_view literal, std::vector<std::string>& unreadable) {
  try {
    show_picture(literal);
  } catch (const GameError& error) {
    if (reported_pictures_.emplace(literal).second) unreadable.emplace_back(error.shownIn(language_));
  }
}

void Game::showStatus() {
  const tmy& my = state_.my;
  if (!refresh_texts_ || refresh_texts_->language != language_.language())
    refresh_texts_ = std::make_shared<const RefreshTexts>(language_);
  const RefreshTexts& t = *refresh_texts_;
  view_.setText(Control::state_l, status_panel(my, t));
  view_.setText(Control::stage_l, Fill(t.map, {map_name(state_, my.map_no)}));
  view_.setGaugeMax(Control::hp_l, my.max_hp);
  view_.setGaugeMax(Control::mp_l, my.max_mp);
  view_.setGaugeProgress(Control::hp_l, my.hp);
  view_.setGaugeProgress(Control::mp_l, my.mp);
  view_.setText(Control::time_l, Fill(t.days, {std::to_string(my.days_left)}));
}

void Game::clampValues() {
  tmy& my = state_.my;
  // A negative hp is left alone: it is death, judged next.
  if (my.item_cnt < 0) my.item_cnt = 0;
  if (my.hp > my.max_hp) my.hp = my.max_hp;
  if (my.mp > my.max_mp) my.mp = my.max_mp;
  if (my.mp < 0) my.mp = 0;
}

void Game::levelUp(std::vector<std::string>& unreadable) {
  tmy& my = state_.my;
  view_.setFontColor(Control::moji_l, colors::white);
  play_wav("lv.wav");
  showRefreshPicture("\\cg\\lvup.bmp", unreadable);
  const TableRow& raised = *FirstHolding<TableRow>(kLevelUps, random(5));
  moji_print(language_.text("なんとレベルアップした!!\r最大Hpと最大Mpが1ずつあがった!") +
             language_.text(raised.message));
  raised.change(my);
  add_saturating(my.lv, 1);
  // Experience above 30 is dropped: one level per tick, by design.
  my.exp_pt = 0;
  add_saturating(my.max_hp, 1);
  add_saturating(my.max_mp, 1);
  my.hp = my.max_hp;
  my.mp = my.max_mp;
}

void Game::die(std::vector<std::string>& unreadable) {
  view_.setFontColor(Control::moji_l, colors::red);
  showRefreshPicture("\\cg\\die.bmp", unreadable);
  moji_print(language_.text("あなたは死んだ!!\rGAMEOVER"));
  play_wav("die.wav");
  view_.setEnabled(Control::bouken_b, false);
  view_.setTimerEnabled(GameTimer::Timer2, false);
  view_.setTimerEnabled(GameTimer::Timer1, false);
  view_.setEnabled(Control::magic_b, false);
  view_.setEnabled(Control::tokkun_b, false);
  view_.setEnabled(Control::shop_b, false);
  // Against the record on disk too: another copy of the game may have stored a higher one.
  take_higher_stored_record();
  // The score compared is the previous tick's, already capped; this tick's comes next.
  if (state_.my.hi_score < state_.score) view_.setVisible(Control::entry_box, true);
}

void Game::showScore() {
  const tmy& my = state_.my;
  const int64_t jitter = random(10);
  state_.score = saturated(std::max<int64_t>(0, jitter + score_sum(my)));
  showScoreLines();
  // Capped after the texts: the score line shows this tick's uncapped value.
  if (state_.score > kScoreCap) state_.score = kScoreCap;
  view_.setGaugeProgress(Control::score_ll, state_.score);
}

void Game::showScoreLines() {
  const RefreshTexts& t = *refresh_texts_;
  view_.setText(Control::score_l, Fill(t.score, {point_text(state_.score, language_)}));
  view_.setText(Control::hi_l, Fill(t.record, {point_text(state_.my.hi_score, language_), shown_record_name()}));
}

void Game::endOfDays() {
  // Old age only empties hp; the next tick dies, and types this message a second time.
  view_.setFontColor(Control::moji_l, colors::red);
  moji_print(language_.text("時は来た・・・・寿命という死があなたを襲った。"));
  state_.my.hp = 0;
}
