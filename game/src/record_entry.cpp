// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <string>

#include "game/cp932.h"
#include "game/game.h"
#include "game/point_text.h"

std::string Game::shown_record_name() const {
  const std::string& name = state_.my.hi_name;
  if (language_.isJapanese() || name != Sjis("？？？？")) return name;
  return language_.textIn("record", "？？？？");
}

void Game::Button2Click() {
  play_wav("on.wav");
  // Any other text is taken as the name, "？？？？" and blanks included.
  if (view_.text(Control::entry_l).empty()) {
    view_.showDialog(language_.text("名前を入力してね"));
    return;
  }
  view_.setVisible(Control::entry_box, false);
  // Another copy of the game may have stored a record since this box opened: a score that no
  // longer beats it is not stored over it.
  if (take_higher_stored_record() && state_.score <= state_.my.hi_score) {
    view_.showDialog(language_.format("この得点より高い記録が、もう保存されていました。\r記録:%s点 %sさん",
                                      {point_text(state_.my.hi_score, language_), shown_record_name()}));
    view_.setText(Control::stage_l, language_.text("ＴＲＹ　ＡＧＡＩＮ　！！！"));
    return;
  }
  state_.my.hi_score = state_.score;
  state_.my.hi_name = view_.text(Control::entry_l);
  save_dat();
  view_.setText(Control::stage_l, language_.text("ＴＲＹ　ＡＧＡＩＮ　！！！"));
}

void Game::Button3Click() {
  play_wav("1.wav");
  // A rounded summary: the refresh's real weights differ (VIT 90, ADX 150, max MP 9).
  view_.showDialog(
      language_.text("●得点計算\r"
                     "\r"
                     "LV:1000\r"
                     "ﾚｱItem:500\r"
                     "仲間:400\r"
                     "MAP:300\r"
                     "STR,INT,VIT,ADX:100\r"
                     "Item:15\r"
                     "経過時間,HP,MP,最大HP,最大MP:10\r"
                     "GOLD:5"));
}

void Game::BitBtn1Click() {
  // Asks first: Tab finds this hidden button by chance, and a Space there erased the record unseen.
  const std::string question =
      language_.format("記録「%s」%s点を消しますか？\r消した記録は元に戻せません。",
                       {shown_record_name(), point_text(state_.my.hi_score, language_)});
  if (!view_.askBeforeErasing(question, language_.text("確認"))) return;
  state_.my.hi_name = language_.textIn("record", "？？？？");
  state_.my.hi_score = 0;
  save_dat();
}
