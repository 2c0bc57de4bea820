// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "game/cp932.h"
#include "game/game.h"
#include "game/map_name.h"
#include "game/path_text.h"
#include "game/text_file.h"

namespace {

// Lines 2 to 19 of my.dat, in order.
constexpr std::array<int32_t tmy::*, 18> kStoredNumbers = {
    &tmy::gold,     &tmy::lv,     &tmy::reserve1, &tmy::reserve2,    &tmy::max_hp,   &tmy::max_mp,
    &tmy::hp,       &tmy::mp,     &tmy::str_pt,   &tmy::int_pt,      &tmy::vit_pt,   &tmy::adx_pt,
    &tmy::item_cnt, &tmy::map_no, &tmy::exp_pt,   &tmy::reaitem_cnt, &tmy::hi_score, &tmy::nakama_cnt,
};

// Names are typed into messages two bytes every 20 ms; the longest shipped name has 22 bytes.
// A longer name than this (32 full-width characters, typed in 0.64 s) is cut at load.
constexpr size_t kMaxNameBytes = 64;

// The names cut at load, told once when everything is loaded.
struct CutNames {
  std::filesystem::path firstFile;
  int firstLine = 0;
  int count = 0;

  std::string readName(TextFileReader& reader, const std::filesystem::path& file, int line) {
    std::string name = reader.readLine();
    if (name.size() <= kMaxNameBytes) return name;
    if (count++ == 0) {
      firstFile = file;
      firstLine = line;
    }
    name.resize(WholeCharactersLength(std::string_view(name).substr(0, kMaxNameBytes)));
    return name;
  }

  std::string message(const Catalogue& language) const {
    std::string text =
        language.format("長すぎる名前を%sバイトまでに切りました: %s の%s行目",
                        {std::to_string(kMaxNameBytes), PathText(firstFile), std::to_string(firstLine)});
    if (count > 1) text += language.format("ほか%sか所", {std::to_string(count - 1)});
    return text;
  }
};

void ReadNameList(const std::filesystem::path& file, NameList& list, CutNames& cut) {
  TextFileReader reader(file);
  int line = 0;
  for (std::string& entry : list) entry = cut.readName(reader, file, ++line);
}

// The four name lists, each from its file for the language the game speaks.
void ReadNameLists(const Game& game, GameState& into, CutNames& cut) {
  const auto file = [&game](std::string_view literal) { return game.path_of(game.in_language(literal)); };
  ReadNameList(file("\\dat\\item.dat"), into.item_list, cut);
  ReadNameList(file("\\dat\\nakama.dat"), into.nakama_list, cut);
  ReadNameList(file("\\dat\\reaitem.dat"), into.reaitem_list, cut);
  ReadNameList(file("\\dat\\name.dat"), into.name_list, cut);
}

std::string Decimal(int32_t value) { return std::to_string(value); }

}  // namespace

void Game::load_dat() {
  CutNames cut;
  // A record that cannot be read or holds a bad number is told once the names have loaded; the
  // values read before the fault are kept.
  std::optional<GameError> damaged;
  {
    // Without a record folder the shipped first record stands in, so the names still load.
    const bool shipped = folders_.recordFolderError.has_value();
    const std::filesystem::path record =
        shipped ? folders_.data / "dat" / "my.dat" : path_of("\\dat\\my.dat");
    bool opened = false;
    try {
      TextFileReader reader(record);
      opened = true;
      state_.my.hi_name = cut.readName(reader, record, 1);
      for (int32_t tmy::*field : kStoredNumbers) state_.my.*field = reader.readNumber();
    } catch (const FileNotFound&) {
      // A missing record still ends start-up here, before the names and the title: the game's
      // own behaviour, kept on purpose.
      throw;
    } catch (const GameError& error) {
      damaged = error;
      // Nothing of it could be read: its holder is unknown, as after a reset.
      if (!opened) state_.my.hi_name = Sjis("？？？？");
    }
  }
  ReadNameLists(*this, state_, cut);
  if (folders_.recordFolderError) view_.showError(folders_.recordFolderError->shownIn(language_));
  if (damaged) view_.showError(damaged->shownIn(language_), damaged->aboutIn(language_));
  if (cut.count > 0) view_.showError(cut.message(language_));
}

void Game::languageChanged() {
  // All four read before any is taken: a list that cannot be read leaves the names as they were.
  CutNames cut;
  auto read = std::make_unique<GameState>();
  ReadNameLists(*this, *read, cut);
  state_.item_list = std::move(read->item_list);
  state_.nakama_list = std::move(read->nakama_list);
  state_.reaitem_list = std::move(read->reaitem_list);
  state_.name_list = std::move(read->name_list);
  // Once a hero has played, the refresh's lines take the language at once, with the values as
  // they stand: the days stand still while the player chooses.
  if (refresh_texts_) {
    showStatus();
    showScoreLines();
  }
  if (cut.count > 0) view_.showError(cut.message(language_));
  view_.loadPicture(Control::bak, path_of(in_language("\\cg\\title.bmp")));
}

bool Game::take_higher_stored_record() {
  if (folders_.recordFolderError) return false;
  tmy stored;
  try {
    TextFileReader reader(path_of("\\dat\\my.dat"));
    stored.hi_name = reader.readLine();
    stored.hi_name.resize(WholeCharactersLength(std::string_view(stored.hi_name).substr(0, kMaxNameBytes)));
    for (int32_t tmy::*field : kStoredNumbers) {
      stored.*field = reader.readNumber();
      if (field == &tmy::hi_score) break;
    }
  } catch (const GameError&) {
    // Such a record was told at start-up; the one in memory stands.
    return false;
  }
  if (stored.hi_score <= state_.my.hi_score) return false;
  state_.my.hi_name = std::move(stored.hi_name);
  state_.my.hi_score = stored.hi_score;
  return true;
}

void Game::save_dat() {
  if (folders_.recordFolderError) throw *folders_.recordFolderError;
  const tmy& my = state_.my;

  TextFileWriter record;
  record.line(my.hi_name);
  for (int32_t tmy::*field : kStoredNumbers) record.line(my.*field);
  record.save(path_of("\\dat\\my.dat"));

  TextFileWriter result;
  result.line(language_.text("■ヨルネピアデータ"));
  result.line(language_.format("名前：%sさん", {shown_record_name()}));
  result.line("LV:" + Decimal(my.lv) + " MAXHP:" + Decimal(my.max_hp) + " MAXMP:" + Decimal(my.max_mp));
  result.line("STR:" + Decimal(my.str_pt) + " INT:" + Decimal(my.int_pt) + " VIT:" + Decimal(my.vit_pt) +
              " ADX:" + Decimal(my.adx_pt));
  result.line(language_.format("ITEM:%s レア:%s", {Decimal(my.item_cnt), Decimal(my.reaitem_cnt)}));
  result.line(language_.format("GOLD:%sG 仲間:%s人 STAGE:%sのほこら",
                               {Decimal(my.gold), Decimal(my.nakama_cnt), map_name(state_, my.map_no)}));
  result.line(view_.text(Control::score_l));
  result.save(path_of("結果.txt"));
}
