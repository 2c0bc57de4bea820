// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "game/game_error.h"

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
