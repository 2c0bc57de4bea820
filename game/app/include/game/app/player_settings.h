// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/option_table.h"
#include "game/error_line.h"

// The options a player keeps between runs, in an INI file (zeru.conf), each in its row's section
// under its row's key:
//   [display]
//   scale=2          ; a whole number from 1 to kLargestScale
//   fullscreen=yes   ; true/false, yes/no, on/off or 1/0
//   calm-title=no
// Sections and keys ignore case and blanks around them; a line starting with ; or # is a
// comment. Of a key given twice, the later counts. Whatever else the file holds is kept, in its
// place, when the game writes it.

// One value of the file that cannot be used: the line to report, and the option whose default was
// used instead.
struct SettingsProblem {
  const OptionRow* row;
  std::string line;  // "zeru: <file>:<line number>: <what is wrong>; using <default>"
};

struct ParsedSettings {
  PlayerOptions options;  // the defaults where the file says nothing usable
  std::vector<SettingsProblem> problems;
};

// fileName: named in the problems' lines.
ParsedSettings ParsePlayerSettings(std::string_view text, const std::string& fileName);

// text with each option of `keys` set to its value in `options`: a key's last line in its section
// has its value replaced, a missing key is added at the end of the last such section, and a file
// without one gets one at its end. Every other byte stays as it was.
std::string UpdatePlayerSettings(std::string_view text, const PlayerOptions& options,
                                 const std::vector<std::string_view>& keys);

// The player's zeru.conf for one run.
class PlayerSettingsFile {
 public:
  // file: empty when there is nowhere to keep settings; then nothing is read or written.
  // report: where problems go, one line each and each once.
  PlayerSettingsFile(std::filesystem::path file, ReportLine report);

  // The options for this run: the file's, with the command line's overrides. Unusable values
  // are reported, except those an override replaces. A missing file is no problem.
  PlayerOptions startOptions(const OptionOverrides& overrides);

  // The player changed something while playing: the settings that differ from the run's so far
  // are written to the file (atomically: a temporary file, flushed, renamed over it); the rest
  // of the file is kept, so an option given for this run alone is not remembered by the way.
  // A failure to write is reported once; the game goes on.
  void remember(const PlayerOptions& options);

 private:
  std::filesystem::path file_;
  ReportLine report_;
  PlayerOptions current_;
  bool reportedWriteFailure_ = false;
};
