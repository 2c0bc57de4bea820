// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue.h"
#include "game/game_error.h"
#include "game/game_folders.h"
#include "game/game_state.h"
#include "game/game_view.h"
#include "game/services.h"

// The game's rules: the handlers of the main window's controls and timers, working on the game
// state through the view. Handlers raise GameError for a file or picture that cannot be read;
// the caller shows it and the program goes on, with the rest of that handler skipped.
class Game {
 public:
  // language: the one the game speaks; it changes no draw, timer, number or stored value.
  Game(GameState& state, GameView& view, SoundOutput* sound, RandomSource& random, Waiter& waiter,
       GameFolders folders, const Catalogue& language = Catalogue::Japanese());

  // Life of the program.
  void FormCreate();
  void FormDestroy();
  void Button1Click();  // restart
  void Timer1Timer();   // day clock, every 3000 ms
  void Timer3Timer();   // title animation, every 5 ms

  void bouken_bClick();  // adventure turn
  void Timer2Timer();    // status refresh, every 10 ms

  void magic_bClick();
  void tokkun_bClick();
  void shop_bClick();

  void Button2Click();  // record entry OK
  void Button3Click();  // tips
  void BitBtn1Click();  // record reset

  void load_dat();
  void save_dat();
  // The catalogue the game was made with now holds another language: that language's name lists
  // and title picture are read, and the refresh's lines written again in it. The message takes it
  // from the next one on.
  void languageChanged();
  // Reads the record in my.dat again (another copy of the game may have stored one since) and
  // takes its holder and score when they are higher than the record in memory: the higher record
  // wins. A record that cannot be read changes nothing. Returns whether it was taken.
  bool take_higher_stored_record();

  void moji_print(const std::string& message);
  // The record's name as shown and summed up: the stored name, but the unnamed record's
  // placeholder in the game's language.
  std::string shown_record_name() const;
  void play_wav(const std::string& fileName);
  // literal: a picture path as the handlers spell it, e.g. "\\cg\\teki.bmp".
  void show_picture(std::string_view literal);

  // The file that a literal such as "\\dat\\my.dat" names, in the record folder for the record
  // files and in the data folder for the rest.
  std::filesystem::path path_of(std::string_view literal) const;
  // The literal of a file made for each language (a name list, the title picture): for a
  // translation, the same name in the folder's subfolder named by the language ("\\dat\\en\\item.dat")
  // where the translation ships one.
  std::string in_language(std::string_view literal) const;

  GameState& state() { return state_; }
  const Catalogue& language() const { return language_; }
  LoadedWave* cur_wave() const { return cur_wave_; }

 private:
  int32_t random(int32_t n) { return random_.random(n); }

  // The steps of the status refresh, in the order Timer2Timer takes them. `unreadable` collects
  // the errors of pictures that could not be shown, for after the tick.
  void showStatus();
  void clampValues();
  void levelUp(std::vector<std::string>& unreadable);
  void die(std::vector<std::string>& unreadable);
  void showScore();
  // The score and record lines for the score as it stands, drawing nothing.
  void showScoreLines();
  void endOfDays();
  void showRefreshPicture(std::string_view literal, std::vector<std::string>& unreadable);

  // Runs one step of the sound output. A sound failure never stops the game; the first of each
  // distinct message goes to standard error.
  void trySound(const std::function<void()>& step);
  void reportSoundFailure(const char* message);

  GameState& state_;
  GameView& view_;
  SoundOutput* sound_;  // null: the game is silent
  RandomSource& random_;
  Waiter& waiter_;
  GameFolders folders_;
  const Catalogue& language_;
  // The refresh's fixed texts, made once for each language spoken.
  std::shared_ptr<const struct RefreshTexts> refresh_texts_;
  LoadedWave* cur_wave_ = nullptr;
  std::set<std::string, std::less<>> reported_pictures_;      // refresh pictures already found unreadable
  std::set<std::string, std::less<>> reportedSoundFailures_;  // messages already on standard error
};
