// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/qt/display_options.h"
#include "game/qt/display_overrides.h"

// The display settings a player keeps between runs, in an INI file (zeru.conf):
//   [display]
//   scale=2          ; a whole number from 1 to 6
//   fullscreen=yes   ; true/false, yes/no, on/off or 1/0
//   calm-title=no
// Sections and keys ignore case and blanks around them; a line starting with ; or # is a
// comment. Of a key given twice, the later counts. Whatever else the file holds is kept, in its
// place, when the game writes it.

enum class DisplayKey { kScale, kFullscreen, kCalmTitle, kHighContrast };

// One value of the file that cannot be used: the line to report, and the key whose default was
// used instead.
struct SettingsProblem {
  DisplayKey key;
  std::string line;  // "zeru: <file>:<line number>: <what is wrong>; using <default>"
};

struct ParsedSettings {
  DisplayOptions options;  // the defaults where the file says nothing usable
  std::vector<SettingsProblem> problems;
};

// fileName: named in the problems' lines.
ParsedSettings ParsePlayerSettings(std::string_view text, const std::string& fileName);

// text with each of `keys` set to its value in `options`: a key's last line in [display] has its
// value replaced, a missing key is added at the end of the last [display] section, and a file
// without one gets one at its end. Every other byte stays as it was.
std::string UpdatePlayerSettings(std::string_view text, const DisplayOptions& options,
                                 const std::vector<DisplayKey>& keys);

// The player's zeru.conf for one run.
class PlayerSettingsFile {
 public:
  // file: empty when there is nowhere to keep settings; then nothing is read or written.
  // report: where problems go, one line each and each once.
  PlayerSettingsFile(std::filesystem::path file, std::ostream& report);

  // The options for this run: the file's, with the command line's overrides. Unusable values
  // are reported, except those an override replaces. A missing file is no problem.
  DisplayOptions startOptions(const DisplayOverrides& overrides);

  // The player changed something while playing: the settings that differ from the run's so far
  // are written to the file (atomically: a temporary file, flushed, renamed over it); the rest
  // of the file is kept, so an option given for this run alone is not remembered by the way.
  // A failure to write is reported once; the game goes on.
  void remember(const DisplayOptions& options);

 private:
  std::filesystem::path file_;
  std::ostream& report_;
  DisplayOptions current_;
  bool reportedWriteFailure_ = false;
};
