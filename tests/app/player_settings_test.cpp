// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The remembered display settings: what a file and the command line give a run, what is
// reported, and how the file is rewritten when the player changes something while playing.
#include "game/app/player_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/captured_lines.h"
#include "game/app/command_line.h"
#include "support/exe_folder.h"

namespace {

// The three options the cases check, compared field by field by ExpectOptions.
struct Options {
  int scale;
  bool fullscreen;
  bool calmTitle;
};

// The options given on the command line, as the cases write them.
struct Given {
  // nullopt means the option was not given.
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> calmTitle;
};

// Sets only the options given, so what is left out falls through to the file or the default.
OptionOverrides Overrides(const Given& given) {
  OptionOverrides overrides;
  if (given.scale) overrides.set(&PlayerOptions::scale, *given.scale);
  if (given.fullscreen) overrides.set(&PlayerOptions::fullscreen, *given.fullscreen);
  if (given.calmTitle) overrides.set(&PlayerOptions::calmTitle, *given.calmTitle);
  return overrides;
}

void ExpectOptions(const Options& expected, const PlayerOptions& actual) {
  EXPECT_EQ(expected.scale, actual.scale);
  EXPECT_EQ(expected.fullscreen, actual.fullscreen);
  EXPECT_EQ(expected.calmTitle, actual.calmTitle);
}

TEST(PlayerSettings, TheFileAndTheCommandLineMakeTheRunsOptionsAndBadValuesAreReportedOnce) {
  struct Case {
    const char* label;
    // A null file makes the case skip creating the folder too.
    const char* file;  // null: no file
    Given overrides;
    Options expected;
    const char* report;  // "@" stands for the file's path
  };
  // "the later of two lines counts" and "every bad value, each once" show that only a key's last
  // line in [display] is checked: scale=9 and scale=x are overridden, so they are never reported.
  const Case cases[] = {
      {"no file", nullptr, {}, {1, false, false}, ""},
      {"no file, options", nullptr, {3, true, true}, {3, true, true}, ""},
      {"empty file", "", {}, {1, false, false}, ""},
      {"all three", "[display]\nscale=4\nfullscreen=true\ncalm-title=yes\n", {}, {4, true, true}, ""},
      {"every way to say yes and no",
       "[Display]\n  SCALE = 2 \r\nFullScreen=On\r\ncalm-title=1\n",
       {},
       {2, true, true},
       ""},
      {"no", "[display]\nfullscreen=off\ncalm-title=FALSE\n", {}, {1, false, false}, ""},
      {"comments after the values",
       "[display]\nscale=2 ; two\nfullscreen=yes\t# mine\n",
       {},
       {2, true, false},
       ""},
      {"the command line wins",
       "[display]\nscale=4\nfullscreen=true\ncalm-title=true\n",
       {2, false, false},
       {2, false, false},
       ""},
      {"one option wins, the rest from the file",
       "[display]\nscale=4\nfullscreen=true\n",
       {{}, false, {}},
       {4, false, false},
       ""},
      {"the later of two lines counts",
       "[display]\nscale=9\nscale=3\n[display]\nscale=5\n",
       {},
       {5, false, false},
       ""},
      {"other sections, comments and unknown keys are not ours",
       "; scale=6\n# fullscreen=true\nscale=6\n[sound]\nscale=6\n[display]\nzoom=3\nfullscreen\n",
       {},
       {1, false, false},
       ""},
      {"a bad scale",
       "[display]\nfullscreen=true\nscale=9\n",
       {},
       {1, true, false},
       "zeru: @:3: scale=9 is not a whole number from 1 to 6; using 1\n"},
      {"a bad flag",
       "# mine\n[display]\ncalm-title=maybe\n",
       {},
       {1, false, false},
       "zeru: @:3: calm-title=maybe is not true or false; using false\n"},
      {"an empty value",
       "[display]\nfullscreen=\n",
       {},
       {1, false, false},
       "zeru: @:2: fullscreen= is not true or false; using false\n"},
      {"every bad value, each once",
       "[display]\nscale=x\nscale=0\nfullscreen=2\ncalm-title=-\n",
       {},
       {1, false, false},
       "zeru: @:3: scale=0 is not a whole number from 1 to 6; using 1\n"
       "zeru: @:4: fullscreen=2 is not true or false; using false\n"
       "zeru: @:5: calm-title=- is not true or false; using false\n"},
      {"a bad value that an option replaces is not reported",
       "[display]\nscale=0\nfullscreen=2\n",
       {3, {}, {}},
       {3, false, false},
       "zeru: @:3: fullscreen=2 is not true or false; using false\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ExeFolder folder;
    // Nothing is created when the case has no file.
    std::filesystem::path file = folder.file("config/zeru.conf");
    if (c.file) {
      std::filesystem::create_directories(file.parent_path());
      folder.write("config/zeru.conf", c.file);
    }
    CapturedLines report;
    PlayerSettingsFile settings(file, report);
    ExpectOptions(c.expected, settings.startOptions(Overrides(c.overrides)));
    std::string expectedReport = c.report;
    // Each '@' becomes the file's path, the one the report names.
    for (size_t at; (at = expectedReport.find('@')) != std::string::npos;)
      expectedReport.replace(at, 1, file.string());
    EXPECT_EQ(expectedReport, report.str());
    // A case without a file must still have none afterwards.
    EXPECT_EQ(c.file != nullptr, std::filesystem::exists(file)) << "reading never writes";
  }
}

// The sound, message and pad settings each in its own section: what a file gives, what it reports
// of a bad value, and that what the game writes it reads back.
TEST(PlayerSettings, TheSoundMessageAndPadSettingsAreReadFromTheirSections) {
  struct Case {
    const char* label;
    const char* file;
    const char* volume;
    const char* mute;
    const char* messageSpeed;
    const char* confirm;
    // Compared without order, yet a line reported twice still counts twice.
    std::multiset<std::string> reported;  // the file is named "@"
  };
  // Keys in the wrong section are not read, so their defaults stand; each bad value reports the
  // default it uses.
  const Case cases[] = {
      {"none", "[display]\nscale=2\n", "100", "false", "100", "south", {}},
      {"each set",
       "[sound]\nvolume=40\nmute=yes\n[display]\nmessage-speed=200\n[pad]\nconfirm-button=EAST\n",
       "40", "true", "200", "east", {}},
      {"in the wrong section, not ours",
       "[display]\nvolume=40\nmute=yes\nconfirm-button=east\n[sound]\nmessage-speed=200\n",
       "100", "false", "100", "south", {}},
      {"bad values, each reported with the default used",
       "[sound]\nvolume=101\nmute=maybe\n[display]\nmessage-speed=0\n[pad]\nconfirm-button=north\n",
       "100", "false", "100", "south",
       {"zeru: @:2: volume=101 is not a whole number from 0 to 100; using 100",
        "zeru: @:3: mute=maybe is not true or false; using false",
        "zeru: @:5: message-speed=0 is not a whole number from 25 to 400; using 100",
        "zeru: @:7: confirm-button=north is not south or east; using south"}},
      {"more bad values", "[sound]\nvolume=-1\n[pad]\nconfirm-button=\n", "100", "false", "100", "south",
       {"zeru: @:2: volume=-1 is not a whole number from 0 to 100; using 100",
        "zeru: @:4: confirm-button= is not south or east; using south"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Naming the file "@" lets the expected lines be compared without replacing anything.
    const ParsedSettings parsed = ParsePlayerSettings(c.file, "@");
    // print gives an option's value as text, the same form the file uses.
    EXPECT_EQ(c.volume, OptionRowNamed("volume").value.print(parsed.options));
    EXPECT_EQ(c.mute, OptionRowNamed("mute").value.print(parsed.options));
    EXPECT_EQ(c.messageSpeed, OptionRowNamed("message-speed").value.print(parsed.options));
    EXPECT_EQ(c.confirm, OptionRowNamed("confirm-button").value.print(parsed.options));
    std::multiset<std::string> reported;
    for (const SettingsProblem& problem : parsed.problems) reported.insert(problem.line);
    EXPECT_EQ(c.reported, reported);
  }

  PlayerOptions chosen;
  chosen.volume = 35;
  chosen.mute = true;
  chosen.messageSpeed = 150;
  chosen.padConfirm = PadConfirm::East;
  // message-speed joins the existing [display]; volume and mute go in a new [sound] section and
  // confirm-button in a new [pad] section, each new section after a blank line.
  const std::string written =
      UpdatePlayerSettings("[display]\nscale=2\n", chosen, {"volume", "mute", "message-speed", "confirm-button"});
  EXPECT_EQ("[display]\nscale=2\nmessage-speed=150\n\n[sound]\nvolume=35\nmute=true\n\n[pad]\nconfirm-button=east\n",
            written);
  // What was written reads back without problems and gives the chosen values.
  const ParsedSettings reread = ParsePlayerSettings(written, "zeru.conf");
  EXPECT_TRUE(reread.problems.empty());
  for (const OptionRow& row : OptionRows()) {
    // scale came from the text itself, not from chosen.
    if (row.key == "scale") continue;  // the file's own, not chosen here
    EXPECT_EQ(row.value.print(chosen), row.value.print(reread.options)) << row.key;
  }
}

TEST(PlayerSettings, AnUpdateChangesOnlyTheKeysAskedForAndKeepsEverythingElse) {
  struct Case {
    const char* label;
    const char* before;
    std::vector<std::string_view> keys;
    const char* after;
  };
  // Scale 3, fullscreen on, calm-title off, as the expected texts show.
  const PlayerOptions options{3, true, false};
  // Only the last line of a key is changed, spacing and trailing comments are kept, a missing key
  // goes at the end of the last [display], and CR LF files stay CR LF.
  const Case cases[] = {
      {"a new file", "", {"fullscreen"}, "[display]\nfullscreen=true\n"},
      {"a value replaced in place, comments and other keys kept",
       "; my settings\n[sound]\nfullscreen=no\n\n[display]\nscale = 1\nfullscreen = false   \nzoom=2\n",
       {"fullscreen"},
       "; my settings\n[sound]\nfullscreen=no\n\n[display]\nscale = 1\nfullscreen = true   \nzoom=2\n"},
      {"a comment after the value is kept",
       "[display]\nscale=1  ; small\r\n",
       {"scale"},
       "[display]\nscale=3  ; small\r\n"},
      {"the key's last line is the one that counts, so it is the one changed",
       "[display]\nfullscreen=true\nFullscreen=no\n",
       {"fullscreen"},
       "[display]\nfullscreen=true\nFullscreen=true\n"},
      {"a missing key goes at the end of the last [display]",
       "[display]\nscale=2\n\n[other]\nx=1\n[DISPLAY]\ncalm-title=no\n\n; end\n",
       {"scale", "fullscreen"},
       "[display]\nscale=3\n\n[other]\nx=1\n[DISPLAY]\ncalm-title=no\nfullscreen=true\n\n; end\n"},
      {"a file without [display] gets one at its end",
       "[other]\nx=1",
       {"calm-title", "scale"},
       "[other]\nx=1\n\n[display]\ncalm-title=false\nscale=3\n"},
      {"CR LF lines stay CR LF",
       "[display]\r\nfullscreen=false\r\n",
       {"fullscreen", "scale"},
       "[display]\r\nfullscreen=true\r\nscale=3\r\n"},
      {"an empty value is filled",
       "[display]\nfullscreen=\n",
       {"fullscreen"},
       "[display]\nfullscreen=true\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(c.after, UpdatePlayerSettings(c.before, options, c.keys));
  }
}

TEST(PlayerSettings, RememberingWritesWhatThePlayerChangedAndNotTheRunsOptions) {
  ExeFolder folder;
  std::filesystem::path file = folder.file("config/zeru/zeru.conf");
  CapturedLines report;
  PlayerSettingsFile settings(file, report);
  // Scale 4 and calm-title on are given for this run alone.
  PlayerOptions run = settings.startOptions(Overrides({4, {}, true}));

  // Nothing differs from the start, so nothing is written, not even a new file.
  settings.remember(run);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";

  run.fullscreen = true;  // F11
  settings.remember(run);
  // Only what the player changed is written, not the command line's scale or calm-title.
  EXPECT_EQ("[display]\nfullscreen=true\n", folder.read("config/zeru/zeru.conf"))
      << "the options given for this run alone are not remembered by the way";

  // The file is edited by hand between saves; the next save keeps the edit and changes only
  // fullscreen.
  folder.write("config/zeru/zeru.conf", "# kept\n[display]\nfullscreen=true\nscale=2\n");
  run.fullscreen = false;
  settings.remember(run);
  EXPECT_EQ("# kept\n[display]\nfullscreen=false\nscale=2\n", folder.read("config/zeru/zeru.conf"));
  EXPECT_EQ("", report.str());

  // Only the file is left in its folder: the temporary file was renamed over it.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(std::vector<std::string>{"zeru.conf"}, names);

  PlayerSettingsFile next(file, report);
  // The next run reads the hand-edited scale of 2 and the saved fullscreen off.
  ExpectOptions({2, false, false}, next.startOptions({}));
}

TEST(PlayerSettings, AFileThatCannotBeWrittenIsReportedOnceAndTheGameGoesOn) {
  ExeFolder folder;
  // A regular file where the folder should be, so every save fails.
  folder.write("not-a-folder", "");
  std::filesystem::path file = folder.file("not-a-folder/zeru.conf");
  CapturedLines report;
  PlayerSettingsFile settings(file, report);
  PlayerOptions run = settings.startOptions({});
  for (bool fullscreen : {true, false, true}) {
    run.fullscreen = fullscreen;
    settings.remember(run);
  }
  std::string lines = report.str();
  EXPECT_EQ(0u, lines.find("zeru: cannot save the settings in " + file.string() + ": ")) << lines;
  // Three failing saves give one line, not three.
  EXPECT_EQ(1, std::count(lines.begin(), lines.end(), '\n')) << lines;
}

TEST(PlayerSettings, WithNowhereToKeepThemNothingIsReadOrWritten) {
  CapturedLines report;
  // An empty path means nowhere to keep settings: no read, no write, nothing reported.
  PlayerSettingsFile settings({}, report);
  PlayerOptions run = settings.startOptions(Overrides({2, {}, {}}));
  ExpectOptions({2, false, false}, run);
  run.fullscreen = true;
  settings.remember(run);
  EXPECT_EQ("", report.str());
}

// High contrast and the shortcut keys change how the game is reached, never the game itself: both
// stay off unless the file or the command line turns them on.
TEST(PlayerSettings, HighContrastAndShortcutKeysAreOffUnlessTheFileOrTheCommandLineTurnsThemOn) {
  struct Case {
    const char* key;
    // A pointer to the member, so one loop checks both options.
    bool PlayerOptions::*field;
    const char* on;
    const char* off;
  };
  for (const Case& c : {Case{"high-contrast", &PlayerOptions::highContrast, "--high-contrast", "--no-high-contrast"},
                        Case{"shortcut-keys", &PlayerOptions::shortcutKeys, "--shortcut-keys", "--no-shortcut-keys"}}) {
    SCOPED_TRACE(c.key);
    // A file that does not name the key leaves it off.
    EXPECT_FALSE(ParsePlayerSettings("[display]\nscale=2\n", "zeru.conf").options.*c.field);
    EXPECT_TRUE(ParsePlayerSettings("[display]\n" + std::string(c.key) + "=yes\n", "zeru.conf").options.*c.field);
    // A bad value leaves it off and is reported once, with the line number.
    ParsedSettings bad = ParsePlayerSettings("[display]\n" + std::string(c.key) + "=maybe\n", "zeru.conf");
    EXPECT_FALSE(bad.options.*c.field);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].line,
              "zeru: zeru.conf:2: " + std::string(c.key) + "=maybe is not true or false; using false");
    CommandLine on = ParseCommandLine({c.on});
    // The on flag sets the override, and applying it to default options turns the option on.
    EXPECT_EQ(on.overrides.value(c.field), true);
    EXPECT_TRUE(on.overrides.appliedTo(PlayerOptions{}).*c.field);
    PlayerOptions remembered;
    remembered.*c.field = true;
    // The off flag wins over a remembered on.
    EXPECT_FALSE(ParseCommandLine({c.off}).overrides.appliedTo(remembered).*c.field);
  }
  EXPECT_FALSE(PlayerOptions{}.shortcutKeys);
  EXPECT_FALSE(PlayerOptions{}.highContrast);
}

}  // namespace
