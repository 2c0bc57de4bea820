// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The README's and the manual page's key sections against the key table: every key and pad button
// the game answers to is named in both, so that neither falls behind the game.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "game/keys/key_table.h"

namespace {

std::string FileText(const char* path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The text from the line `heading` up to the next line that starts with `nextHeading`; empty
// without that heading.
std::string Section(const std::string& text, std::string_view heading, std::string_view nextHeading) {
  std::string headingLine(1, '\n');
  headingLine.append(heading).push_back('\n');
  const size_t start = text.find(headingLine);
  if (start == std::string::npos) return {};
  std::string nextLine(1, '\n');
  nextLine.append(nextHeading);
  const size_t end = text.find(nextLine, start + headingLine.size());
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsWordLetter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// `word` stands in `text` on its own, not inside a longer word ("A" is not found in "Attack").
bool NamesWord(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsWordLetter(text[at - 1]);
    const bool endsWord = at + word.size() == text.size() || !IsWordLetter(text[at + word.size()]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

TEST(KeyDocs, TheReadmeAndTheManualPageNameEveryKeyOfTheTable) {
  struct Document {
    const char* path;
    std::string_view heading;
    std::string_view nextHeading;
  };
  for (const Document& document : {Document{ZERU_README, "### Keys and buttons", "#"},
                                   Document{ZERU_MANUAL_PAGE, ".SH KEYS AND BUTTONS", ".SH "}}) {
    SCOPED_TRACE(document.path);
    const std::string section = Section(FileText(document.path), document.heading, document.nextHeading);
    ASSERT_FALSE(section.empty()) << "no section " << document.heading;
    for (const KeyRow& row : KeyRows()) EXPECT_TRUE(NamesWord(section, row.key)) << row.key;
  }
}

TEST(KeyDocs, AWordIsFoundOnlyOnItsOwn) {
  EXPECT_TRUE(NamesWord("press A, M or S", "A"));
  EXPECT_TRUE(NamesWord("F1", "F1"));
  EXPECT_FALSE(NamesWord("Attack and MAP", "A"));
  EXPECT_FALSE(NamesWord("F11 only", "F1"));
}

}  // namespace
