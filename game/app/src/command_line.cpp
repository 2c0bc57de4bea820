// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/command_line.h"

#include "game/app/option_table.h"
#include "wavemix/WaveMix.h"
#include "wavemix/shown_text.h"

namespace {

constexpr std::string_view kHint = " Try 'zeru --help'.";

CommandLine Refuse(std::string line) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.error = "zeru: " + std::move(line) + std::string(kHint);
  return refused;
}

CommandLine Only(CommandLine::Action action) {
  CommandLine only;
  only.action = action;
  return only;
}

bool HasValueAfter(std::string_view argument, std::string_view option) {
  return argument.size() > option.size() && argument.starts_with(option) && argument[option.size()] == '=';
}

// `words` in lines of at most 78 columns, going on from `line`, the lines below it starting with
// `indent` spaces. A word goes on below only from a line that holds one already, so that `line`
// may be just a switch padded to the column of the texts.
std::string Wrapped(std::string line, bool lineHasText, std::string_view words, size_t indent) {
  std::string lines;
  for (size_t start = 0; start < words.size();) {
    size_t end = std::min(words.find(' ', start), words.size());
    std::string_view word = words.substr(start, end - start);
    if (lineHasText && line.size() + 1 + word.size() > 78) {
      lines += line + "\n";
      line = std::string(indent, ' ');
      lineHasText = false;
    }
    if (lineHasText) line += ' ';
    line += word;
    lineHasText = true;
    start = end + 1;
  }
  return lines + line + "\n";
}

// "  --scale N         show ...": the switch, padded to the column of the texts; a text too long
// for a line goes on below, in that column. A switch that reaches the column has a line of its own.
std::string HelpLine(std::string_view option, std::string_view text) {
  constexpr size_t kTextColumn = 20;
  std::string line = "  ";
  line += option;
  std::string before;
  if (line.size() + 1 > kTextColumn) {
    before = line + "\n";
    line.clear();
  }
  line.resize(kTextColumn, ' ');
  return before + Wrapped(std::move(line), /*lineHasText=*/false, text, kTextColumn);
}

// "a, b and c"
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i)
    text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return text;
}

std::string OptionHelp() {
  std::string text;
  for (const OptionRow& row : OptionRows()) {
    if (row.isFlag()) {
      text += HelpLine(row.on.name, row.on.help) + HelpLine(row.off.name, row.off.help);
    } else {
      text += HelpLine(std::string(row.on.name) + " " + std::string(row.valueName), row.on.help);
    }
  }
  return text;
}

// The settings file's entry among the files: what it remembers, under which keys.
std::string RememberedHelp() {
  std::vector<std::string> names;
  std::string keys;
  std::string_view section;
  for (const OptionRow& row : OptionRows()) {
    names.emplace_back(row.remembered);
    if (row.section != section) {
      keys.append(keys.empty() ? "" : " ").append("[").append(row.section).append("]");
      section = row.section;
    }
    keys.append(" ").append(row.key).append("=,");
  }
  keys.back() = ')';
  return Wrapped("  $XDG_CONFIG_HOME/zeru/zeru.conf (~/.config/zeru/zeru.conf): the remembered",
                 /*lineHasText=*/true,
                 Listed(names) + " (" + keys +
                     "; read at start, written only when a setting is changed while playing (F11)",
                 6);
}

// What one argument did to the options: named none of them, or set one, or was refused.
struct OptionRead {
  bool named = false;
  std::string refusal;  // why it was refused; empty when it was not
};

// The option `argument` names, applied to `overrides`, with its value taken from the next
// argument when it needs one.
OptionRead ReadOption(const std::vector<std::string_view>& arguments, size_t& i, OptionOverrides& overrides) {
  std::string_view argument = arguments[i];
  for (const OptionRow& row : OptionRows()) {
    if (row.isFlag()) {
      for (std::string_view option : {row.on.name, row.off.name}) {
        if (argument == option) {
          overrides.set(row, option == row.on.name ? "true" : "false");
          return {true, ""};
        }
        if (HasValueAfter(argument, option))
          return {true, "option '" + std::string(option) + "' takes no value."};
      }
      continue;
    }
    std::string_view value;
    if (argument == row.on.name) {
      if (i + 1 == arguments.size())
        return {true,
                "option '" + std::string(row.on.name) + "' needs " + std::string(row.value.expected) + "."};
      value = arguments[++i];
    } else if (HasValueAfter(argument, row.on.name)) {
      value = argument.substr(row.on.name.size() + 1);
    } else {
      continue;
    }
    if (!overrides.set(row, value))
      return {true, "invalid " + std::string(row.key) + " '" + wavemix::TerminalText(value) +
                        "': " + std::string(row.value.expected) + " is needed."};
    return {true, ""};
  }
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine result;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    // After "--" every word is an argument, even one that starts with "-"; the game takes none.
    if (optionsEnded) return Refuse("unexpected argument '" + wavemix::TerminalText(argument) + "'.");
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    if (argument == "--help" || argument == "-h") return Only(CommandLine::Action::kHelp);
    if (argument == "--version") return Only(CommandLine::Action::kVersion);
    OptionRead read = ReadOption(arguments, i, result.overrides);
    if (!read.refusal.empty()) return Refuse(std::move(read.refusal));
    if (read.named) continue;
    if (argument.size() > 1 && argument.front() == '-')
      return Refuse("unknown option '" + wavemix::TerminalText(argument) + "'.");
    return Refuse("unexpected argument '" + wavemix::TerminalText(argument) + "'.");
  }
  return result;
}

std::string VersionText() { return std::string("zeru " ZERU_VERSION "\n") + WaveMixVersion() + "\n"; }

std::string UsageText() {
  return R"(Usage: zeru [OPTION]...
ザムリザムリヨルネピア, a one-button role-playing game.

Options (an option wins over the remembered setting for this run only;
of two for the same setting, the later counts):
)" + OptionHelp() +
         R"(  -h, --help        show this help and exit
  --version         show the game's and the mixer's versions and exit

Keys and buttons:
  mouse             click the buttons; Tab and Space reach them from the keyboard
  F11               full screen on or off while playing (remembered)
  Enter             in the record name: OK !!!
  Tab to the end    at any moment, a hidden button below the window, marked at
                    its bottom edge (one Tab from ＲｅＳＴＡＲＴ !!! on the title
                    screen): Space on it asks to erase the stored record, which
                    only Y does
  A, M, S, R        with --shortcut-keys: 冒険！！！, 魔法で回復！！！,
                    ★ショッピング or 修行(-20G), ＲｅＳＴＡＲＴ !!! (not while
                    the name is typed)
  P                 with --shortcut-keys: pause, the days stop until P again
  gamepad south (A / ✕)  冒険！！！; in the restart question はい; closes a message
  gamepad west (X / □)   魔法で回復！！！
  gamepad north (Y / △)  ★ショッピング or 修行(-20G), whichever is on top
  gamepad east (B / ○)   いいえ in the restart question
  gamepad Start          ＲｅＳＴＡＲＴ !!!
  With --pad-confirm east, east and south swap their roles.
  The record name is typed on the keyboard.

Files, for a copy started from its own folder (a writable dat/ beside it):
  <folder>/dat/my.dat        the record: read at start, written when it changes
  <folder>/結果.txt          a readable summary of the record, written with it
  <folder>/dat/, <folder>/cg/  the sounds, name lists and pictures, read
  <folder>/WAVEMIX.INI       the mixer's optional settings, read
Files, for an installed copy:
  $XDG_DATA_HOME/zeru/my.dat and 結果.txt (~/.local/share/zeru/): the record and
      its summary; the first start copies the shipped first record there
  <prefix>/share/zeru/       the sounds, name lists, pictures and first record
      (/usr/share/games/zeru/ for the Debian package), read only
  $XDG_CONFIG_HOME/zeru/WAVEMIX.INI (~/.config/zeru/), else the first
      <dir>/zeru/WAVEMIX.INI of $XDG_CONFIG_DIRS (/etc/xdg): the mixer's settings
Either way:
)" + RememberedHelp() +
         R"(
Environment: DISPLAY or WAYLAND_DISPLAY (the desktop to show the window on),
QT_QPA_PLATFORM (Qt's display plugin, e.g. offscreen), SDL_AUDIODRIVER (the
sound driver, e.g. dummy for silence), XDG_DATA_HOME, XDG_CONFIG_HOME,
XDG_CONFIG_DIRS, HOME.
)";
}
