// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/command_line.h"

#include "game/app/option_table.h"
#include "game/keys/key_table.h"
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

// One code point of UTF-8 `text` from `at`, which moves past it.
char32_t NextCodePoint(std::string_view text, size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
  char32_t point = more == 0 ? lead : lead & (0x3F >> more);
  for (int i = 0; i < more && at < text.size(); ++i) point = (point << 6) | (text[at++] & 0x3F);
  return point;
}

// The code points a terminal shows two columns wide: the East Asian ranges the game's texts use.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

// A full-width Latin letter or digit: a word of them (ＲｅＳＴＡＲＴ) stays on one line.
bool IsFullWidthLetter(char32_t c) {
  return (c >= U'０' && c <= U'９') || (c >= U'Ａ' && c <= U'Ｚ') || (c >= U'ａ' && c <= U'ｚ');
}

size_t Columns(std::string_view text) {
  size_t columns = 0;
  for (size_t at = 0; at < text.size();) columns += IsWide(NextCodePoint(text, at)) ? 2 : 1;
  return columns;
}

// A piece of text that a line may not break inside: a word, or a Japanese letter with the
// punctuation that may not start or end a line kept on it.
struct Piece {
  std::string text;
  bool afterSpace = false;
};

std::vector<Piece> Pieces(std::string_view words) {
  constexpr std::u32string_view kNoLineStart = U"、。，．）」』！？：；／";
  constexpr std::u32string_view kNoLineEnd = U"（「『";
  std::vector<Piece> pieces;
  bool space = false;
  char32_t previous = U' ';
  for (size_t at = 0; at < words.size();) {
    const size_t start = at;
    const char32_t c = NextCodePoint(words, at);
    if (c == U' ') {
      space = true;
      continue;
    }
    const bool mayBreak = (IsWide(previous) || IsWide(c)) &&
                          !(IsFullWidthLetter(previous) && IsFullWidthLetter(c)) &&
                          kNoLineStart.find(c) == std::u32string_view::npos &&
                          kNoLineEnd.find(previous) == std::u32string_view::npos;
    if (pieces.empty() || space || mayBreak) pieces.push_back({"", space});
    pieces.back().text.append(words.substr(start, at - start));
    space = false;
    previous = c;
  }
  return pieces;
}

// `words` in lines of at most 78 columns, going on from `line`, the lines below it starting with
// `indent` spaces. A piece goes on below only from a line that holds one already, so that `line`
// may be just a switch padded to the column of the texts.
std::string Wrapped(std::string line, bool lineHasText, std::string_view words, size_t indent) {
  std::string lines;
  size_t columns = Columns(line);
  for (const Piece& piece : Pieces(words)) {
    const size_t width = Columns(piece.text);
    const bool space = lineHasText && piece.afterSpace;
    if (lineHasText && columns + (space ? 1 : 0) + width > 78) {
      lines += line + "\n";
      line = std::string(indent, ' ');
      columns = indent;
      lineHasText = false;
    } else if (space) {
      line += ' ';
      ++columns;
    }
    line += piece.text;
    columns += width;
    lineHasText = true;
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
  if (Columns(line) + 1 > kTextColumn) {
    before = line + "\n";
    line.clear();
  }
  line.append(kTextColumn - Columns(line), ' ');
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

// The key table, in the game's language: each key, what it does, and when it works.
std::string KeyHelp(const Catalogue& language) {
  std::string text;
  for (const KeyRow& row : KeyRows()) {
    std::string does(language.utf8(row.does));
    if (!row.when.empty()) does += " (" + std::string(language.utf8(row.when)) + ")";
    text += HelpLine(row.shown.empty() ? row.key : language.utf8(row.shown), does);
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
                     "; read at start, written only when a setting is changed while playing (F11, or the settings of F2)",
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

// The help, with the options given around it, so that it names the keys in the language asked
// for; once help is asked for, a faulty option after it is passed over.
CommandLine Help(const std::vector<std::string_view>& arguments, size_t next, OptionOverrides overrides) {
  CommandLine help = Only(CommandLine::Action::kHelp);
  for (size_t i = next; i < arguments.size() && arguments[i] != "--"; ++i)
    ReadOption(arguments, i, overrides);
  help.overrides = std::move(overrides);
  return help;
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
    if (argument == "--help" || argument == "-h") return Help(arguments, i + 1, std::move(result.overrides));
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

std::string UsageText(const Catalogue& language) {
  return R"(Usage: zeru [OPTION]...
ザムリザムリヨルネピア, a one-button role-playing game.

Options (an option wins over the remembered setting for this run only;
of two for the same setting, the later counts):
)" + OptionHelp() +
         R"(  -h, --help        show this help and exit
  --version         show the game's and the mixer's versions and exit

Keys and buttons:
)" + KeyHelp(language) +
         R"(  With --pad-confirm east, the gamepad's east and south buttons swap roles.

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
