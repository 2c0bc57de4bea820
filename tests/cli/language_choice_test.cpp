// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/qt/language_choice.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/temporary_folder.h"
#include "game/qt/command_line.h"

namespace {

using Action = CommandLine::Action;

// Each case gives the arguments, the expected action and, for a run, the language kept. A later
// --language overrides an earlier one. The match is case sensitive, so "EN" is refused. A flag
// with no value, or with an empty value after '=', is also refused.
TEST(LanguageChoice, TheCommandLineTakesAShippedLanguageOnly) {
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
    EXPECT_EQ(c.action, line.action) << line.error;
    if (c.action == Action::kRun) {
      EXPECT_EQ(c.language, line.language);
    } else {
      // Each refusal must name the shipped languages, as "ja, en", so the player sees what would
      // have been accepted.
      EXPECT_NE(std::string::npos, line.error.find("ja, en")) << line.error;
    }
  }
}

// Only a language key under a display section counts. Section and key match in any case,
// surrounding spaces and a ';' comment are dropped, and the later of two lines wins. The key
// before the section or under another section is ignored.
TEST(LanguageChoice, TheSettingsFileNamesTheLanguageInItsDisplaySection) {
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"", std::nullopt},
      {"[display]\nlanguage=en\n", "en"},
      {"[Display]\n  Language = en  ; English\n", "en"},
      {"[display]\nlanguage=en\nlanguage=ja\n", "ja"},
      {"language=en\n[display]\nscale=2\n", std::nullopt},
      {"[display]\nlanguage=en\n[other]\nlanguage=ja\n", "en"},
  };
  for (const auto& [text, language] : cases) EXPECT_EQ(language, ConfiguredLanguage(text)) << text;
}

// With no file, or with an empty path, the choice falls back to Japanese without a word on the
// errors stream.
TEST(LanguageChoice, TheCommandLineWinsAndAnUnknownSettingPlaysTheOriginal) {
  TemporaryFolder folder("zeru-language");
  const std::filesystem::path file = folder / "zeru.conf";
  std::ostringstream errors;
  EXPECT_TRUE(ChooseCatalogue(std::nullopt, file, errors).isJapanese());  // no file
  EXPECT_TRUE(ChooseCatalogue(std::nullopt, {}, errors).isJapanese());    // no config folder
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete before the next call reads it.
  std::ofstream(file) << "[display]\nlanguage=en\n";
  EXPECT_EQ("en", ChooseCatalogue(std::nullopt, file, errors).language());
  EXPECT_EQ("ja", ChooseCatalogue(std::string("ja"), file, errors).language());
  EXPECT_EQ("", errors.str());
  // An unknown language in the file also falls back to Japanese, but this time a line on the
  // errors stream says so.
  std::ofstream(file) << "[display]\nlanguage=xx\n";
  EXPECT_TRUE(ChooseCatalogue(std::nullopt, file, errors).isJapanese());
  EXPECT_NE(std::string::npos, errors.str().find("language=xx is not one of ja, en; using ja"))
      << errors.str();
}

}  // namespace
