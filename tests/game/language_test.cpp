// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "common/temporary_folder.h"
#include "common/twister_random.h"
#include "game/cp932.h"
#include "game/game.h"
#include "game/game_folders.h"
#include "game/point_text.h"
#include "game/shipped_languages.h"
#include "support/fakes.h"
#include "support/transcript.h"

// Whole games played from the same seeds in every shipped language: the rules draw, count and
// store the same, and a translated game shows, types and stores no Japanese character.

namespace {

// Records every text the rules write into a control, as well as the fakes' log.
struct ShowingView : FakeView {
  // Each text is kept before the call goes on to FakeView, so `shown` holds every control text in
  // call order while the fake still updates its own state and log.
  void setText(Control control, const std::string& text) override {
    shown.push_back(text);
    FakeView::setText(control, text);
  }
  std::vector<std::string> shown;
};

// The language's own name lists as the game's data ships them, from data/names.
void LoadNames(const std::string& language, GameState& state) {
  // For "ja" the lists are read from data/names/ itself; any other language reads from a subfolder
  // of that name, e.g. "en" reads data/names/en/item.txt.
  const std::string folder =
      std::string(ZERU_SOURCE_DIR) + "/data/names/" + (language == "ja" ? "" : language + "/");
  // Pairs each file name with the list it fills, so the one loop below loads all four lists.
  const std::pair<const char*, NameList*> lists[] = {{"item", &state.item_list},
                                                     {"nakama", &state.nakama_list},
                                                     {"reaitem", &state.reaitem_list},
                                                     {"name", &state.name_list}};
  for (const auto& [name, list] : lists) {
    std::ifstream file(folder + name + ".txt");
    // ASSERT_TRUE in a void helper returns only from LoadNames, so a missing file fails the test
    // but Play carries on with that list and the ones after it left unread.
    ASSERT_TRUE(file) << folder << name;
    // Line n of the file goes into slot n of the list, one getline per slot.
    for (std::string& entry : *list) {
      std::getline(file, entry);
      // Each entry is passed through Sjis, the same conversion the tests apply to every Japanese
      // literal they give the game.
      entry = Sjis(entry);
    }
  }
}

// What one whole game leaves behind: `records` is compared across languages, `texts` is scanned
// for non-ASCII bytes.
struct Played {
  std::vector<std::string> records;  // Describe() after every step
  std::vector<std::string> texts;    // every text shown, typed, asked or stored
};

// The seed drives both the game's TwisterRandom and the button choices below, so two calls with
// the same seed press the same buttons for as long as the rules leave the same state.
Played Play(const std::string& language, uint32_t seed) {
  const Catalogue& texts = *ShippedCatalogue(language);
  TemporaryFolder folder("zeru-language");
  std::filesystem::create_directories(folder / "dat");
  GameState state;
  LoadNames(language, state);
  // The record name starts as the placeholder that shown_record_name replaces outside Japanese
  // (see ARecordNamedInOneLanguageShowsUnchangedInTheOther).
  state.my.hi_name = Sjis("？？？？");
  ShowingView view;
  TwisterRandom random(seed);
  // Button choices come from a separate generator, so picking a button never consumes a draw from
  // the game's random source.
  std::mt19937 choices(seed ^ 0x5bd1e995u);
  RecordingWaiter waiter;
  // The game gets the language's catalogue and the temporary folder, so both stored files read at
  // the end land in that folder.
  Game game(state, view, nullptr, random, waiter, folder.path(), texts);

  Played played;
  // Reads all 17 tmy fields through member pointers plus the score into one space-separated line;
  // equal lines mean equal state after that step.
  const auto record = [&] {
    std::string values;
    for (int32_t tmy::*field :
         {&tmy::gold, &tmy::lv, &tmy::max_hp, &tmy::max_mp, &tmy::hp, &tmy::mp, &tmy::str_pt, &tmy::int_pt,
          &tmy::vit_pt, &tmy::adx_pt, &tmy::item_cnt, &tmy::map_no, &tmy::exp_pt, &tmy::reaitem_cnt,
          &tmy::hi_score, &tmy::nakama_cnt, &tmy::days_left})
      values += std::to_string(state.my.*field) + " ";
    played.records.push_back(values + std::to_string(state.score));
  };
  game.Button1Click();
  // The loop ends when the game stops Timer2, or after 4000 steps.
  for (int step = 0; step < 4000 && view.isTimerEnabled(GameTimer::Timer2); ++step) {
    // 0 casts magic, 1 trains when training is offered and shops otherwise, 2 ticks the day clock,
    // and 3 to 9 adventure, so seven in ten steps are adventures.
    const int choice = std::uniform_int_distribution<int>(0, 9)(choices);
    if (choice == 0) {
      game.magic_bClick();
    } else if (choice == 1 && view.isVisible(Control::tokkun_b)) {
      game.tokkun_bClick();
    } else if (choice == 1) {
      game.shop_bClick();
    } else if (choice == 2) {
      game.Timer1Timer();
    } else {
      game.bouken_bClick();
    }
    // Each step ends with one Timer2 tick and one record, so the records of two languages line up
    // step for step.
    game.Timer2Timer();
    record();
  }
  // The record box, as a player who types a name of Latin letters fills it in; then the tips.
  view.setText(Control::entry_l, "Alice");
  game.Button2Click();
  game.Button3Click();
  game.BitBtn1Click();
  record();

  // The texts are every control text, then the fake's log, then the raw bytes of both stored
  // files.
  played.texts = view.shown;
  played.texts.insert(played.texts.end(), view.log.begin(), view.log.end());
  for (const char* file : {"dat/my.dat", "結果.txt"}) {
    // u8path reads the literal file name as UTF-8, and binary mode keeps the stored bytes exactly
    // as written.
    std::ifstream stored(folder / std::filesystem::u8path(file), std::ios::binary);
    played.texts.emplace_back((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  }
  return played;
}

// Every CP932 Japanese character has at least one byte at or above 0x80, so a string passes only
// when it holds none; an empty string passes.
bool Ascii(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

TEST(Languages, EveryLanguageDrawsAndStoresAsTheOriginal) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played japanese = Play("ja", seed);
    for (const std::string& language : ShippedLanguages()) {
      SCOPED_TRACE(language);
      const Played translated = Play(language, seed);
      // Typing waits once per two bytes, so only the waits may differ with the texts' lengths.
      EXPECT_EQ(japanese.records, translated.records);
    }
  }
}

TEST(Languages, AnEnglishGameShowsTypesAndStoresNoJapaneseCharacter) {
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const Played english = Play("en", seed);
    // Printing through Utf8FromCp932 makes a failing text readable in the test output.
    for (const std::string& text : english.texts) EXPECT_TRUE(Ascii(text)) << Utf8FromCp932(text);
  }
}

// An English score reads in thousands; the stored number is the same.
TEST(Languages, AnEnglishScoreIsGroupedByThousands) {
  const Catalogue& english = *ShippedCatalogue("en");
  const std::pair<int32_t, const char*> cases[] = {
      {0, "0"},          {999, "999"},           {1000, "1,000"},
      {19565, "19,565"}, {-5000, "-5,000"},      {100000000, "100,000,000"},
      {INT32_MAX, "2,147,483,647"},              {INT32_MIN, "-2,147,483,648"},
  };
  // The cases cover zero, three digits, both signs and both ends of int32_t, e.g. INT32_MIN must
  // come out as "-2,147,483,648".
  for (const auto& [value, text] : cases) EXPECT_EQ(point_text(value, english), text) << value;
}

// The fingerprints of these seeds' transcripts as the game played them before it had languages.
TEST(Languages, TheJapaneseGamePlaysEverySeedAsBefore) {
  const std::pair<uint32_t, const char*> kBefore[] = {{1, "6a632f5ec3e7948d"}, {2, "3ef9cd6962e61fa4"},
                                                      {3, "5cdadb0a4aa87179"}, {4, "1c7c9ebf67aa84cd"},
                                                      {5, "c5368931eb4a8947"}, {6, "e26c0833f00eabd6"}};
  for (const auto& [seed, fingerprint] : kBefore) {
    // Both the built-in Japanese catalogue and the one ShippedCatalogue gives for "ja" must
    // reproduce each seed's fingerprint.
    for (const Catalogue* texts : {&Catalogue::Japanese(), ShippedCatalogue("ja")}) {
      TemporaryFolder folder("zeru-transcript");
      WriteGameFolder(folder.path(), ZERU_SOURCE_DIR);
      const std::string transcript = PlayTranscript(
          seed, folder.path(),
          [texts](GameState& state, GameView& view, RandomSource& random, Waiter& waiter,
                  const std::filesystem::path& path) {
            // The lambda copies the catalogue pointer, so the factory builds its Game with the
            // catalogue chosen in this iteration.
            return std::make_unique<Game>(state, view, nullptr, random, waiter, GameFolders(path), *texts);
          });
      EXPECT_EQ(fingerprint, Fingerprint(transcript)) << "seed " << seed;
    }
  }
}

// The same seeds in English: the same transcript but for the texts, and no Japanese character.
TEST(Languages, TheEnglishGamePlaysEverySeedLikeTheOriginal) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    // Index 0 is the Japanese transcript and index 1 the English one, both from the same seed and
    // a freshly written game folder.
    std::string transcripts[2];
    for (int i = 0; i < 2; ++i) {
      const Catalogue& texts = i == 0 ? Catalogue::Japanese() : *ShippedCatalogue("en");
      TemporaryFolder folder("zeru-transcript");
      WriteGameFolder(folder.path(), ZERU_SOURCE_DIR);
      transcripts[i] = PlayTranscript(seed, folder.path(),
                                      [&texts](GameState& state, GameView& view, RandomSource& random,
                                               Waiter& waiter, const std::filesystem::path& path) {
                                        return std::make_unique<Game>(state, view, nullptr, random, waiter,
                                                                      GameFolders(path), texts);
                                      });
    }
    // Unlike Play, the transcript covers every view call, so the whole English transcript must be
    // ASCII.
    EXPECT_TRUE(Ascii(transcripts[1])) << "seed " << seed;
    // Every call but the texts and the typing's waits and repaints, whose count follows the texts.
    const auto calls = [](const std::string& transcript) {
      std::string kept;
      std::istringstream lines(transcript);
      for (std::string line; std::getline(lines, line);) {
        // Only these calls are kept; their arguments and number do not follow the texts, so the
        // filtered transcripts must match line for line.
        if (line.starts_with("enabled ") || line.starts_with("visible ") || line.starts_with("timer ") ||
            line.starts_with("picture ") || line.starts_with("max ") || line.starts_with("progress ") ||
            line.starts_with("color "))
          kept += line + "\n";
      }
      return kept;
    };
    EXPECT_EQ(calls(transcripts[0]), calls(transcripts[1])) << "seed " << seed;
  }
}

TEST(Languages, TheJapaneseGameUsesTheOriginalTexts) {
  const Played japanese = Play("ja", 3);
  bool anyJapanese = false;
  // At least one shown, logged or stored text must contain a non-ASCII byte, proving the Japanese
  // game still uses its own texts.
  for (const std::string& text : japanese.texts) anyJapanese = anyJapanese || !Ascii(text);
  EXPECT_TRUE(anyJapanese);
  // "ja" resolves to the very same catalogue object, and that catalogue has no entries.
  EXPECT_EQ(&Catalogue::Japanese(), ShippedCatalogue("ja"));
  EXPECT_TRUE(Catalogue::Japanese().entries().empty());
}

TEST(Languages, ARecordNamedInOneLanguageShowsUnchangedInTheOther) {
  for (const std::string& language : ShippedLanguages()) {
    SCOPED_TRACE(language);
    GameState state;
    ShowingView view;
    TwisterRandom random(1);
    RecordingWaiter waiter;
    Game game(state, view, nullptr, random, waiter, "/zeru", *ShippedCatalogue(language));
    // A name of Latin letters and a Japanese name both show as stored, whatever the game's
    // language.
    for (const std::string& name : {std::string("Alice"), Sjis("ゼル")}) {
      state.my.hi_name = name;
      EXPECT_EQ(name, game.shown_record_name());
    }
    state.my.hi_name = Sjis("？？？？");
    EXPECT_EQ(language == "ja" ? Sjis("？？？？") : std::string("????"), game.shown_record_name());
  }
}

TEST(Languages, TheRecordResetAsksInTheGamesLanguage) {
  // Each row gives a language, the stored record and the exact question expected; "\r" splits it
  // into two lines, and the English score is grouped, e.g. 1074 as "1,074".
  struct Row {
    const char* language;
    std::string name;
    int32_t score;
    std::string asked;
  } rows[] = {
      {"ja", Sjis("？？？？"), 0, Sjis("記録「？？？？」0点を消しますか？\r消した記録は元に戻せません。")},
      {"en", Sjis("？？？？"), 0,
       "Erase the record \"????\", 0 pts?\rAn erased record cannot be brought back."},
      {"en", "Alice", 1074,
       "Erase the record \"Alice\", 1,074 pts?\rAn erased record cannot be brought back."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.asked);
    TemporaryFolder folder("zeru-language");
    std::filesystem::create_directories(folder / "dat");
    GameState state;
    state.my.hi_name = row.name;
    state.my.hi_score = row.score;
    FakeView view;
    // Declining the erase leaves the question as the only logged call and keeps the score.
    view.answerErase = false;
    TwisterRandom random(1);
    RecordingWaiter waiter;
    Game game(state, view, nullptr, random, waiter, folder.path(), *ShippedCatalogue(row.language));
    game.BitBtn1Click();
    EXPECT_EQ(view.log, std::vector<std::string>{"ask to erase " + row.asked});
    EXPECT_EQ(state.my.hi_score, row.score);
  }
}

}  // namespace
