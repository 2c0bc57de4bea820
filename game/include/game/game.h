// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/catalogue.h"
#include "game/game_error.h"
#include "game/game_state.h"
#include "game/game_view.h"
#include "game/services.h"

// The folder of the running executable as the file system's bytes, never decoded, so that a
// folder named in any encoding is found (read once from /proc/self/exe). Throws std::system_error
// when the system cannot tell: the game never guesses the current folder instead.
std::filesystem::path ExecutableFolder();

// The home folder of the user running the game, from the password database; empty when it has
// no entry.
std::filesystem::path PasswordDatabaseHome();

// Where the game finds its files. A copy that runs from its own folder (the build folder, a
// copied folder) keeps everything there; an installed copy reads its data from where it was
// installed and keeps the record in the player's own data folder.
struct GameFolders {
  // Implicit: one folder for everything, as in the build folder.
  GameFolders(std::filesystem::path both) : data(both), record(std::move(both)) {}
  GameFolders(const char* both) : GameFolders(std::filesystem::path(both)) {}
  GameFolders(std::filesystem::path data, std::filesystem::path record)
      : data(std::move(data)), record(std::move(record)), recordApart(true) {}

  // The folder that holds dat/ and cg/.
  std::filesystem::path data;
  // The folder of the record files: my.dat and 結果.txt directly in it when the record is kept
  // apart, else dat/my.dat and 結果.txt as in the executable's folder.
  std::filesystem::path record;
  // Set for an installed copy, even where record and data name one folder (a prefix of ~/.local
  // puts both in ~/.local/share/zeru), so that a save never lands on the shipped dat/my.dat.
  bool recordApart = false;
  // Why the record folder cannot be used (naming the folder or file and the reason); none when it
  // can. The game then starts from the shipped first record and saves nothing, but still reads
  // its names and sounds from data.
  std::optional<GameError> recordFolderError;

  // exeDir is used as it is when its dat/ can be written. Otherwise, when <exeDir>/../share/zeru
  // holds the data, the record goes to $XDG_DATA_HOME/zeru (~/.local/share/zeru by default; the
  // home folder from the password database when HOME is unset), which is made if missing and
  // given a copy of the shipped first record on the first start, created with the player's umask.
  // environment: looks up a variable, null when unset. passwordHome: the home folder when HOME
  // is unset or not absolute.
  static GameFolders Locate(const std::filesystem::path& exeDir, const char* (*environment)(const char*),
                            std::filesystem::path (*passwordHome)() = PasswordDatabaseHome);

  // Whether the copy runs from its own folder, its data beside the executable in exeDir (the
  // folder given to Locate), rather than installed with its data in share/zeru/.
  bool runsFromOwnFolder(const std::filesystem::path& exeDir) const { return data == exeDir; }
};

// The game's rules: the handlers of the main window's controls and timers, working on the game
// state through the view. Handlers raise GameError for a file or picture that cannot be read;
// the caller shows it and the program goes on, with the rest of that handler skipped.
class Game {
 public:
  // texts: the language the game speaks; it changes no draw, timer, number or stored value.
  Game(GameState& state, GameView& view, SoundOutput* sound, RandomSource& random, Waiter& waiter,
       GameFolders folders, const Catalogue& texts = Catalogue::Japanese());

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
  const Catalogue& texts() const { return texts_; }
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
  const Catalogue& texts_;
  std::shared_ptr<const struct RefreshTexts> refresh_texts_;  // the refresh's fixed texts, made once
  LoadedWave* cur_wave_ = nullptr;
  std::set<std::string, std::less<>> reported_pictures_;      // refresh pictures already found unreadable
  std::set<std::string, std::less<>> reportedSoundFailures_;  // messages already on standard error
};
