// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The command line: what each argument list asks for, and the one line a fault is told in.
#include "game/app/command_line.h"
#include "game/app/option_table.h"

#include <gtest/gtest.h>
#include <QString>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "game/keys/key_table.h"
#include "game/shipped_languages.h"

namespace {

using Action = CommandLine::Action;

// An empty optional means the command line gave no override for that setting. error stays empty
// unless the line is refused.
struct Expected {
  Action action;
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> calmTitle;
  std::string error;
};

TEST(CommandLine, EachArgumentListAsksForWhatItSays) {
  struct Case {
    std::vector<std::string_view> arguments;
    Expected expected;
  };
  // Every refusal ends with this hint, so the table appends it to each expected error.
  const std::string hint = " Try 'zeru --help'.";
  // 600 characters exceed the 512 that are quoted back, so the error shows the first 512 followed
  // by "...".
  const std::string longArgument(600, 'x');
  const Case cases[] = {
      {{}, {Action::kRun, {}, {}, {}, ""}},
      {{"--help"}, {Action::kHelp, {}, {}, {}, ""}},
      {{"-h"}, {Action::kHelp, {}, {}, {}, ""}},
      {{"--version"}, {Action::kVersion, {}, {}, {}, ""}},
      {{"--scale", "3"}, {Action::kRun, 3, {}, {}, ""}},
      {{"--scale=6"}, {Action::kRun, 6, {}, {}, ""}},
      {{"--scale", "02"}, {Action::kRun, 2, {}, {}, ""}},
      {{"--fullscreen"}, {Action::kRun, {}, true, {}, ""}},
      {{"--windowed"}, {Action::kRun, {}, false, {}, ""}},
      {{"--calm-title"}, {Action::kRun, {}, {}, true, ""}},
      {{"--no-calm-title"}, {Action::kRun, {}, {}, false, ""}},
      // The later of two options for one setting counts.
      {{"--fullscreen", "--windowed", "--scale", "2", "--scale=4"}, {Action::kRun, 4, false, {}, ""}},
      {{"--no-calm-title", "--calm-title", "--fullscreen"}, {Action::kRun, {}, true, true, ""}},
      // The first help, version or fault decides.
      // The help keeps the options around it, for the language it names the keys in.
      {{"--scale", "2", "--help", "--bogus"}, {Action::kHelp, 2, {}, {}, ""}},
      {{"--help", "--fullscreen", "--scale", "9", "--calm-title"}, {Action::kHelp, {}, true, true, ""}},
      {{"--version", "--help"}, {Action::kVersion, {}, {}, {}, ""}},
      {{"--bogus", "--help"}, {Action::kRefuse, {}, {}, {}, "zeru: unknown option '--bogus'." + hint}},
      {{"bogus"}, {Action::kRefuse, {}, {}, {}, "zeru: unexpected argument 'bogus'." + hint}},
      {{"-"}, {Action::kRefuse, {}, {}, {}, "zeru: unexpected argument '-'." + hint}},
      {{"-x"}, {Action::kRefuse, {}, {}, {}, "zeru: unknown option '-x'." + hint}},
      {{"--help=1"}, {Action::kRefuse, {}, {}, {}, "zeru: unknown option '--help=1'." + hint}},
      {{"--Fullscreen"}, {Action::kRefuse, {}, {}, {}, "zeru: unknown option '--Fullscreen'." + hint}},
      // "--" ends the options; the game takes no argument, so a word after it is named and refused.
      {{"--"}, {Action::kRun, {}, {}, {}, ""}},
      {{"--scale", "2", "--"}, {Action::kRun, 2, {}, {}, ""}},
      {{"--", "--help"}, {Action::kRefuse, {}, {}, {}, "zeru: unexpected argument '--help'." + hint}},
      {{"--", "--"}, {Action::kRefuse, {}, {}, {}, "zeru: unexpected argument '--'." + hint}},
      {{"--", "bogus", "--version"},
       {Action::kRefuse, {}, {}, {}, "zeru: unexpected argument 'bogus'." + hint}},
      {{"--help", "--", "bogus"}, {Action::kHelp, {}, {}, {}, ""}},
      {{"--help", "--", "--fullscreen"}, {Action::kHelp, {}, {}, {}, ""}},
      {{"--scale", "--"},
       {Action::kRefuse,
        {},
        {},
        {},
        "zeru: invalid scale '--': a whole number from 1 to 6 is needed." + hint}},
      // What the player typed is quoted harmless: control bytes escaped, a long argument cut.
      {{"--\x1B[2J"}, {Action::kRefuse, {}, {}, {}, "zeru: unknown option '--\\x1B[2J'." + hint}},
      {{longArgument},
       {Action::kRefuse,
        {},
        {},
        {},
        "zeru: unexpected argument '" + longArgument.substr(0, 512) + "...'." + hint}},
      {{"--fullscreen=yes"},
       {Action::kRefuse, {}, {}, {}, "zeru: option '--fullscreen' takes no value." + hint}},
      {{"--scale"},
       {Action::kRefuse, {}, {}, {}, "zeru: option '--scale' needs a whole number from 1 to 6." + hint}},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The arguments are joined with spaces for SCOPED_TRACE, so a failure names the case that
    // broke.
    for (std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    SCOPED_TRACE(shown);
    CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(c.expected.action, line.action);
    // value() reads one member's override as an optional, which is empty when no option set it.
    EXPECT_EQ(c.expected.scale, line.overrides.value(&PlayerOptions::scale));
    EXPECT_EQ(c.expected.fullscreen, line.overrides.value(&PlayerOptions::fullscreen));
    EXPECT_EQ(c.expected.calmTitle, line.overrides.value(&PlayerOptions::calmTitle));
    // The whole error line is compared, hint included.
    EXPECT_EQ(c.expected.error, line.error);
  }
}

TEST(CommandLine, AScaleIsAWholeNumberFromOneToSix) {
  // Values to reject: out of range (0, 7), not digits, empty, signed, decimal, a leading space,
  // exponent form and overflow. "02" is accepted elsewhere, so leading zeros are not the fault
  // here.
  for (std::string_view bad : {"0", "7", "x", "", "-1", "+2", "2.0", " 2", "1e1", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    // Each bad value is tried both as a separate word and joined with '='.
    const std::string joined = "--scale=" + std::string(bad);
    for (const std::vector<std::string_view>& arguments :
         {std::vector<std::string_view>{"--scale", bad}, std::vector<std::string_view>{joined}}) {
      CommandLine line = ParseCommandLine(arguments);
      EXPECT_EQ(Action::kRefuse, line.action);
      // The value is quoted as typed; the empty value gives "invalid scale ''".
      EXPECT_EQ("zeru: invalid scale '" + std::string(bad) +
                    "': a whole number from 1 to 6 is needed. Try 'zeru --help'.",
                line.error);
    }
  }
}

// The options that take a word or a number past the display's: each value as the file would print
// it, and the refusals in the same words as a bad scale's.
TEST(CommandLine, TheVolumeMuteMessageSpeedAndPadConfirmTakeTheirValuesAndRefuseOthers) {
  // The loop appends this hint, so the table's errors leave it off.
  const std::string hint = " Try 'zeru --help'.";
  struct Case {
    std::vector<std::string_view> arguments;
    std::string_view key;  // the option's key in zeru.conf
    std::string printed;   // its value, as zeru.conf would hold it; empty when refused
    std::string error;
  };
  // Both ends of each range are checked: volume 0 to 100, message speed 25 to 400. The pad button
  // is read in any case and printed lower-case, so "South" gives "south".
  const Case cases[] = {
      {{"--volume", "0"}, "volume", "0", ""},
      {{"--volume=50"}, "volume", "50", ""},
      {{"--volume", "100"}, "volume", "100", ""},
      {{"--volume", "101"}, "volume", "", "zeru: invalid volume '101': a whole number from 0 to 100 is needed."},
      {{"--volume=-1"}, "volume", "", "zeru: invalid volume '-1': a whole number from 0 to 100 is needed."},
      {{"--volume", "loud"}, "volume", "", "zeru: invalid volume 'loud': a whole number from 0 to 100 is needed."},
      {{"--volume"}, "volume", "", "zeru: option '--volume' needs a whole number from 0 to 100."},
      {{"--mute"}, "mute", "true", ""},
      {{"--mute", "--no-mute"}, "mute", "false", ""},
      {{"--mute=yes"}, "mute", "", "zeru: option '--mute' takes no value."},
      {{"--message-speed", "25"}, "message-speed", "25", ""},
      {{"--message-speed=400"}, "message-speed", "400", ""},
      {{"--message-speed", "24"},
       "message-speed",
       "",
       "zeru: invalid message-speed '24': a whole number from 25 to 400 is needed."},
      {{"--message-speed", "401"},
       "message-speed",
       "",
       "zeru: invalid message-speed '401': a whole number from 25 to 400 is needed."},
      {{"--pad-confirm", "east"}, "confirm-button", "east", ""},
      {{"--pad-confirm=South"}, "confirm-button", "south", ""},
      {{"--pad-confirm", "east", "--pad-confirm", "south"}, "confirm-button", "south", ""},
      {{"--pad-confirm", "north"}, "confirm-button", "", "zeru: invalid confirm-button 'north': south or east is needed."},
      {{"--pad-confirm="}, "confirm-button", "", "zeru: invalid confirm-button '': south or east is needed."},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (std::string_view argument : c.arguments) shown += std::string(argument) + " ";
    SCOPED_TRACE(shown);
    const CommandLine line = ParseCommandLine(c.arguments);
    // Rows are looked up by their zeru.conf key, which for --pad-confirm is "confirm-button", not
    // the option's name.
    const OptionRow& row = OptionRowNamed(c.key);
    // A refused line has no value to print, so only its action and error are checked.
    if (!c.error.empty()) {
      EXPECT_EQ(Action::kRefuse, line.action);
      EXPECT_EQ(c.error + hint, line.error);
      continue;
    }
    // An assert, so a refused line stops the case before its overrides are read, and its error is
    // shown.
    ASSERT_EQ(Action::kRun, line.action) << line.error;
    EXPECT_TRUE(line.overrides.gives(row));
    // Overrides are applied to default options and printed through the row's own printer, so each
    // value is compared in the form the file would hold.
    EXPECT_EQ(c.printed, row.value.print(line.overrides.appliedTo(PlayerOptions{})));
  }
}

TEST(CommandLine, WithoutTheNewOptionsARunPlaysAsBefore) {
  // An empty argument list changes nothing, so the defaults show through: volume 100, sound on,
  // message speed 100, south confirming.
  const PlayerOptions options = ParseCommandLine({}).overrides.appliedTo(PlayerOptions{});
  EXPECT_EQ(100, options.volume);
  EXPECT_FALSE(options.mute);
  EXPECT_EQ(100, options.messageSpeed);
  EXPECT_EQ(PadConfirm::South, options.padConfirm);
}

// Every option the parser takes is in the help, so the help cannot fall behind.
TEST(CommandLine, TheHelpNamesEveryOptionAndTheFilesOfBothKindsOfCopy) {
  std::string usage = UsageText();
  // Entries without a leading "--" (keys, file names, environment variables, "-h, --help") are
  // only searched for in the help text and are not parsed.
  for (const char* option : {"--scale N", "--fullscreen", "--windowed", "--calm-title", "--no-calm-title",
                             "--high-contrast", "--shortcut-keys", "--volume PERCENT", "--mute", "--no-mute",
                             "--message-speed PERCENT", "--pad-confirm BUTTON", "-h, --help", "--version", "F11", "zeru.conf", "WAVEMIX.INI", "XDG_CONFIG_DIRS",
                             "XDG_DATA_HOME", "my.dat", "結果.txt"}) {
    EXPECT_NE(std::string::npos, usage.find(option)) << option;
    std::string_view name(option);
    // Only "--" entries are parsed. The word before the first space is the option, so "--volume
    // PERCENT" becomes "--volume" and gets "50" appended.
    if (name.starts_with("--")) {
      std::string asArgument(name.substr(0, name.find(' ')));
      std::vector<std::string_view> arguments{asArgument};
      if (asArgument == "--scale") arguments.push_back("1");
      if (asArgument == "--volume" || asArgument == "--message-speed") arguments.push_back("50");
      if (asArgument == "--pad-confirm") arguments.push_back("east");
      // Each option named in the help must be accepted by the parser with a valid value.
      EXPECT_NE(Action::kRefuse, ParseCommandLine(arguments).action) << option;
    }
  }
}

// The help's key lines come from the key table, in the language the game plays in, and stay
// within 78 terminal columns (a Japanese letter takes two), breaking where a line may break.
TEST(CommandLine, TheHelpNamesEveryKeyInTheGamesLanguage) {
  // Each language must show its own word for the adventure key and not the other language's word.
  struct Case {
    const char* language;
    const char* adventure;
    const char* notShown;
  };
  for (const Case& c : {Case{"ja", "冒険！！！", "Adventure!!!"}, Case{"en", "Adventure!!!", "冒険！！！"}}) {
    SCOPED_TRACE(c.language);
    // Both "ja" and "en" are expected to ship, since the catalogue is dereferenced without a
    // check.
    const Catalogue& language = *ShippedCatalogue(c.language);
    const std::string usage = UsageText(language);
    const std::string keys = usage.substr(usage.find("Keys and buttons:"));
    EXPECT_NE(std::string::npos, keys.find(c.adventure));
    EXPECT_EQ(std::string::npos, keys.find(c.notShown));
    for (const KeyRow& row : KeyRows()) {
      // A row with no translatable name is shown by its raw key.
      std::string_view key = row.shown.empty() ? row.key : language.utf8(row.shown);
      // A key too long for the column has the line to itself.
      EXPECT_TRUE(keys.find("\n  " + std::string(key) + " ") != std::string::npos ||
                  keys.find("\n  " + std::string(key) + "\n") != std::string::npos)
          << key;
    }
    size_t start = 0;
    // Only lines ending in '\n' are measured; text after the last newline is not.
    for (size_t end; (end = keys.find('\n', start)) != std::string::npos; start = end + 1) {
      const QString line = QString::fromStdString(keys.substr(start, end - start));
      // Measuring stops at the files section, so only the key lines are held to the width.
      if (line.startsWith(QStringLiteral("Files,"))) break;
      int columns = 0;
      // Each UTF-16 unit from U+3000 up counts two columns, so "冒険！！！" takes 10.
      for (QChar letter : line) columns += letter.unicode() >= 0x3000 ? 2 : 1;
      EXPECT_LE(columns, 78) << line.toStdString();
      // These characters may not open a line once its leading spaces are trimmed.
      for (const char* noLineStart : {"、", "）", "！", "ｅ", "Ｔ"})
        EXPECT_FALSE(line.trimmed().startsWith(QString::fromUtf8(noLineStart))) << line.toStdString();
    }
  }
}

TEST(CommandLine, TheVersionNamesTheGameAndTheMixer) {
  std::string version = VersionText();
  ASSERT_TRUE(version.starts_with("zeru ")) << version;
  // The cast to unsigned char keeps std::isdigit defined for bytes above 127. Index 5 is the first
  // character after "zeru ".
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(version[5]))) << version;
  EXPECT_NE(std::string::npos, version.find("\nzeru wave mixer ")) << version;
}

}  // namespace
