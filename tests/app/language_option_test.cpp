// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <fstream>

#include "common/captured_lines.h"
#include "common/temporary_folder.h"
#include "game/app/command_line.h"
#include "game/app/player_settings.h"

namespace {

using Action = CommandLine::Action;

// Each case is a command line and what it must give: the later of two --language options wins, the
// match is case-sensitive ("EN" is refused), and a missing or empty value is refused.
TEST(LanguageOption, TheCommandLineTakesAShippedLanguageOnly) {
  struct Case {
    std::vector<std::string_view> arguments;
    Action action;
    std::optional<std::string> language;
  };
  const Case cases[] = {
      {{}, Action::kRun, std::nullopt},
      {{"--language", "en"}, Action::kRun, "en"},
      {{"--language=ja"}, Action::kRun, "ja"},
      {{"--language", "en", "--language", "ja"}, Action::kRun, "ja"},
      {{"--language", "fr"}, Action::kRefuse, std::nullopt},
      {{"--language=EN"}, Action::kRefuse, std::nullopt},
      {{"--language"}, Action::kRefuse, std::nullopt},
      {{"--language="}, Action::kRefuse, std::nullopt},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    // The parser's error text is printed on a mismatch to show why.
    EXPECT_EQ(c.action, line.action) << line.error;
    if (c.action == Action::kRun) {
      // value gives an optional, nullopt when the command line named no language.
      EXPECT_EQ(c.language, line.overrides.value(&PlayerOptions::language));
    } else {
      // A refusal's message names the option it refuses.
      EXPECT_NE(std::string::npos, line.error.find("language")) << line.error;
    }
  }
  // An unknown language is answered with the shipped ones, "ja, en".
  EXPECT_NE(std::string::npos, ParseCommandLine({"--language", "fr"}).error.find("one of ja, en"));
}

TEST(LanguageOption, TheSettingsFileNamesTheLanguageInItsDisplaySection) {
  // An empty file gives ja; section and key names ignore case, spaces are trimmed and a "; "
  // comment dropped; the later line wins; a key before any section, or in another section, is not
  // read.
  const std::pair<const char*, std::string> cases[] = {
      {"", "ja"},
      {"[display]\nlanguage=en\n", "en"},
      {"[Display]\n  Language = en  ; English\n", "en"},
      {"[display]\nlanguage=en\nlanguage=ja\n", "ja"},
      {"language=en\n[display]\nscale=2\n", "ja"},
      {"[display]\nlanguage=en\n[other]\nlanguage=ja\n", "en"},
  };
  for (const auto& [text, language] : cases)
    EXPECT_EQ(language, ParsePlayerSettings(text, "zeru.conf").options.language) << text;
}

TEST(LanguageOption, TheCommandLineWinsAndAnUnknownSettingPlaysTheOriginal) {
  TemporaryFolder folder("zeru-language");
  const std::filesystem::path file = folder / "zeru.conf";
  CapturedLines errors;
  // No file gives ja without a report.
  EXPECT_EQ("ja", PlayerSettingsFile(file, errors).startOptions({}).language);  // no file
  // An empty path means no config folder; the default still applies.
  EXPECT_EQ("ja", PlayerSettingsFile({}, errors).startOptions({}).language);    // no config folder
  std::ofstream(file) << "[display]\nlanguage=en\n";
  EXPECT_EQ("en", PlayerSettingsFile(file, errors).startOptions({}).language);
  // The command line's ja wins over the file's en.
  EXPECT_EQ("ja", PlayerSettingsFile(file, errors).startOptions(ParseCommandLine({"--language=ja"}).overrides).language);
  // No case so far has said anything.
  EXPECT_EQ("", errors.str());
  std::ofstream(file) << "[display]\nlanguage=xx\n";
  // An unknown language falls back to ja and is reported.
  EXPECT_EQ("ja", PlayerSettingsFile(file, errors).startOptions({}).language);
  EXPECT_NE(std::string::npos, errors.str().find("language=xx is not one of ja, en; using ja")) << errors.str();
}

}  // namespace
