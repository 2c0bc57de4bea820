// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/command_line.h"

#include "wavemix/WaveMix.h"

namespace {

// Ends every refusal, so each error line says where to look next.
constexpr std::string_view kHint = " Try 'zeru --help'.";

// The options that take no value, one row each.
struct Switch {
  std::string_view name;
  void (*apply)(DisplayOverrides&);
};
// Each apply assigns, so of two switches for one setting the later wins: "--windowed --fullscreen"
// leaves fullscreen true.
constexpr Switch kSwitches[] = {
    {"--fullscreen", [](DisplayOverrides& o) { o.fullscreen = true; }},
    {"--windowed", [](DisplayOverrides& o) { o.fullscreen = false; }},
    {"--calm-title", [](DisplayOverrides& o) { o.calmTitle = true; }},
    {"--no-calm-title", [](DisplayOverrides& o) { o.calmTitle = false; }},
    {"--high-contrast", [](DisplayOverrides& o) { o.highContrast = true; }},
};

constexpr std::string_view kScale = "--scale";

// For example, Refuse("unknown option '-x'.") gives "zeru: unknown option '-x'. Try 'zeru
// --help'.".
CommandLine Refuse(std::string line) {
  CommandLine refused;
  refused.action = CommandLine::Action::kRefuse;
  refused.error = "zeru: " + std::move(line) + std::string(kHint);
  return refused;
}

// Only the action is set; any overrides parsed before help or version are dropped.
CommandLine Only(CommandLine::Action action) {
  CommandLine only;
  only.action = action;
  return only;
}

}  // namespace

// Arguments are read left to right, and the first refusal, help or version ends the parse. So
// "--bogus --help" is refused, while "--scale 2 --help" shows the help.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") return Only(CommandLine::Action::kHelp);
    if (argument == "--version") return Only(CommandLine::Action::kVersion);

    // Comparing the first eight characters with "--scale=" finds the attached form; "--scales"
    // matches neither form and is refused later as an unknown option.
    if (argument == kScale || argument.substr(0, kScale.size() + 1) == "--scale=") {
      std::string_view value;
      if (argument == kScale) {
        // A "--scale" in the last place has no value to take.
        if (i + 1 == arguments.size()) return Refuse("option '--scale' needs a whole number from 1 to 6.");
        // The next argument is taken even if it starts with '-': "--scale --fullscreen" is refused
        // as invalid scale '--fullscreen'.
        value = arguments[++i];
      } else {
        value = argument.substr(kScale.size() + 1);
      }
      std::optional<int> scale = ParseScale(value);
      if (!scale)
        return Refuse("invalid scale '" + std::string(value) + "': a whole number from 1 to 6 is needed.");
      // A later --scale replaces an earlier one.
      result.overrides.scale = scale;
      continue;
    }

    bool known = false;
    for (const Switch& option : kSwitches) {
      if (argument == option.name) {
        option.apply(result.overrides);
        known = true;
      } else if (argument.substr(0, option.name.size() + 1) == std::string(option.name) + "=") {
        return Refuse("option '" + std::string(option.name) + "' takes no value.");
      }
    }
    if (known) continue;
    // A lone "-" has size 1, so it counts as an unexpected argument, not an unknown option.
    if (argument.size() > 1 && argument.front() == '-')
      return Refuse("unknown option '" + std::string(argument) + "'.");
    // No plain arguments are accepted, so any word that is not an option ends the parse.
    return Refuse("unexpected argument '" + std::string(argument) + "'.");
  }
  return result;
}

// ZERU_VERSION is joined to the literal at compile time; the mixer's version follows on its own
// line.
std::string VersionText() { return std::string("zeru " ZERU_VERSION "\n") + WaveMixVersion() + "\n"; }

// The text starts right after R"( and ends with a line feed, so it prints as whole lines.
std::string UsageText() {
  return R"(Usage: zeru [OPTION]...
ザムリザムリヨルネピア, a one-button role-playing game.

Options (a display option wins over the remembered setting for this run only;
of two for the same setting, the later counts):
  --scale N         show the window N times larger, N a whole number from 1 to 6
  --fullscreen      fill the screen: the largest whole scale that fits, on black
  --windowed        start in a window, even if full screen is remembered
  --calm-title      the title picture shakes without its black frames between
  --no-calm-title   the original flashing title, even if a calm one is remembered
  --high-contrast   solid backings behind the day, map and score lines, and a
                    focus ring two pixels wide
  -h, --help        show this help and exit
  --version         show the game's and the mixer's versions and exit

Keys and buttons:
  mouse             click the buttons; Tab and Space reach them from the keyboard
  F11               full screen on or off while playing (remembered)
  Tab, then Space   on the title screen: reset the stored record
  A, M, S, R        冒険！！！, 魔法で回復！！！, ★ショッピング or 修行(-20G),
                    ＲｅＳＴＡＲＴ !!! (not while typing the record name)
  P                 pause: the days stop until P is pressed again
  gamepad south (A / ✕)  冒険！！！; in the restart question はい; closes a message
  gamepad west (X / □)   魔法で回復！！！
  gamepad north (Y / △)  ★ショッピング or 修行(-20G), whichever is on top
  gamepad east (B / ○)   いいえ in the restart question
  gamepad Start          ＲｅＳＴＡＲＴ !!!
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
  $XDG_CONFIG_HOME/zeru/zeru.conf (~/.config/zeru/zeru.conf): the remembered
      scale, full screen, calm title and high contrast ([display] scale=,
      fullscreen=, calm-title=, high-contrast=); read at start, written only
      when a setting is changed while playing (F11)

Environment: DISPLAY or WAYLAND_DISPLAY (the desktop to show the window on),
QT_QPA_PLATFORM (Qt's display plugin, e.g. offscreen), SDL_AUDIODRIVER (the
sound driver, e.g. dummy for silence), XDG_DATA_HOME, XDG_CONFIG_HOME,
XDG_CONFIG_DIRS, HOME.
)";
}
