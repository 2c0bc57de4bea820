// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/options/player_options.h"

// What the settings window offers for a value: a box to tick, a whole number from `least` to
// `most`, one of a few words (each shown by its label, a text in the game's language), or one of
// the shipped languages.
struct OptionForm {
  enum class Kind { Flag, WholeNumber, Choice, Language };
  struct Choice {
    std::string_view value;  // as the file and the command line write it
    const char* label;       // in the game's language (catalogue text)
  };
  Kind kind = Kind::Flag;
  int least = 0;
  int most = 0;
  std::span<const Choice> choices;
};

// How one option's value is read and written, and which field of PlayerOptions holds it.
struct OptionValue {
  std::string_view expected;  // what a value must be, as messages say it: "true or false"
  // Sets the option in `options` from text; false, leaving it as it was, when text is no value of it.
  bool (*parse)(std::string_view text, PlayerOptions& options);
  std::string (*print)(const PlayerOptions& options);
  // The field in `options` (tells the rows apart by their fields).
  const void* (*field)(const PlayerOptions& options);
  OptionForm form;
};

// A command-line switch and its line in the help.
struct OptionSwitch {
  std::string_view name;
  std::string_view help;
};

// One option the player chooses, for one run on the command line or for every run in zeru.conf:
// everything the command line, its help and the settings file know of it. A flag has a switch
// for each of its values (--fullscreen, --windowed); any other option has one switch that takes
// its value (--scale N, --scale=N).
struct OptionRow {
  std::string_view key;         // in zeru.conf, and what the command line's messages call it
  std::string_view section;     // of zeru.conf
  std::string_view remembered;  // what the help calls it among the remembered settings
  OptionSwitch on;              // a flag's switch for true, or the switch that takes the value
  OptionSwitch off;             // a flag's switch for false; none for other options
  std::string_view valueName;   // after the switch in the help ("N"); empty for a flag
  OptionValue value;
  // In the settings window, in the game's language (catalogue texts): its name, and what it does.
  const char* label;
  const char* description;

  bool isFlag() const { return valueName.empty(); }
};

// Every option, in the order of the help and of a new zeru.conf.
std::span<const OptionRow> OptionRows();

// The row of the option with that key in zeru.conf.
const OptionRow& OptionRowNamed(std::string_view key);
// The row of the option that `field` of `options` holds.
const OptionRow& OptionRowOf(const PlayerOptions& options, const void* field);

// The options given for this run alone, each winning over the remembered one; of two for the
// same option, the later counts.
class OptionOverrides {
 public:
  // false, changing nothing, when text is no value of the row's option.
  bool set(const OptionRow& row, std::string_view text);
  template <typename T>
  void set(T PlayerOptions::*field, T value) {
    values_.*field = value;
    give(OptionRowOf(values_, &(values_.*field)));
  }

  bool gives(const OptionRow& row) const;
  template <typename T>
  std::optional<T> value(T PlayerOptions::*field) const {
    if (!gives(OptionRowOf(values_, &(values_.*field)))) return std::nullopt;
    return values_.*field;
  }

  PlayerOptions appliedTo(PlayerOptions options) const;

 private:
  void give(const OptionRow& row);

  PlayerOptions values_;
  std::vector<std::string_view> given_;  // the keys of the options given
};
