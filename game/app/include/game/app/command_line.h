// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/option_table.h"
#include "game/catalogue.h"

// The program's command line, read before any window or sound is opened.
struct CommandLine {
  enum class Action {
    kRun,      // play, with `overrides`
    kHelp,     // print UsageText() and exit 0
    kVersion,  // print VersionText() and exit 0
    kRefuse,   // write `error` on standard error and exit 2
  };
  Action action = Action::kRun;
  OptionOverrides overrides;
  std::string error;  // one line, without its line feed, ending with the hint to ask for help
};

// arguments: argv[1] onwards. They are read in order and the first help, version or fault
// decides; of two options for the same setting, the later one counts. "--" ends the options: a
// word after it is an argument, which the game does not take.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// What --help prints: the options, the keys and buttons, the files and where they live; the keys'
// texts in `language`, the one the game plays in.
std::string UsageText(const Catalogue& language = Catalogue::Japanese());

// What --version prints: the game's version and the mixer's banner, one line each.
std::string VersionText();
