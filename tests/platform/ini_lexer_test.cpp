// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The lines of both settings files, and where their dialects part: WAVEMIX.INI takes only ';'
// for a comment, zeru.conf ';' and '#'.
#include "wavemix/ini_lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/case_label.h"

namespace {

using Kind = wavemix::IniLine::Kind;

constexpr wavemix::IniDialect kMixer{";"};
constexpr wavemix::IniDialect kPlayer{";#"};

// One line and what it must lex to. Name, value and valueBegin default to empty and zero, so
// blank, comment and other lines need not state them.
struct LineCase {
  const char* label;
  std::string line;
  wavemix::IniDialect dialect = kPlayer;
  Kind kind;
  std::string name = "";
  std::string value = "";
  // Offset of the value's first character within line, counted before any CR is trimmed. For "
  // scale = 2 \r" the '2' sits at 10.
  size_t valueBegin = 0;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.label; }

class IniLines : public testing::TestWithParam<LineCase> {};

// Each case lexes one line on its own, with no state carried from earlier lines.
TEST_P(IniLines, AreLexedAsTheirFilesRead) {
  const LineCase& c = GetParam();
  wavemix::IniLine lexed = wavemix::LexIniLine(c.line, c.dialect);
  EXPECT_EQ(c.kind, lexed.kind);
  EXPECT_EQ(c.name, lexed.name);
  EXPECT_EQ(c.value, lexed.value);
  // valueBegin is checked only for settings, since the cases give no expected offset for other
  // kinds.
  if (c.kind == Kind::kSetting) {
    EXPECT_EQ(c.valueBegin, lexed.valueBegin);
  }
}

// The comment cases show where the two dialects part. A mark counts only at the start of a line or
// after a blank. So "name=a;b#c" keeps both marks, "yes\t# mine" ends at the tab in the player
// dialect, and "1 #2" stays whole for the mixer, where '#' is no mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniLines,
    testing::Values(
        LineCase{.label = "blank", .line = " \t\r", .kind = Kind::kBlank},
        LineCase{
            .label = "semicolon comment", .line = "  ; scale=2", .dialect = kMixer, .kind = Kind::kComment},
        LineCase{.label = "hash comment in zeru.conf", .line = "# scale=2", .kind = Kind::kComment},
        LineCase{.label = "hash key in WAVEMIX.INI",
                 .line = "#Remix=2",
                 .dialect = kMixer,
                 .kind = Kind::kSetting,
                 .name = "#Remix",
                 .value = "2",
                 .valueBegin = 7},
        LineCase{.label = "section", .line = " [ Display ] \r", .kind = Kind::kSection, .name = "Display"},
        LineCase{.label = "section with a comment after it",
                 .line = "[display] ; mine",
                 .kind = Kind::kSection,
                 .name = "display"},
        LineCase{.label = "setting with blanks and CR",
                 .line = "  scale = 2 \r",
                 .kind = Kind::kSetting,
                 .name = "scale",
                 .value = "2",
                 .valueBegin = 10},
        LineCase{.label = "comment after a blank ends the value",
                 .line = "fullscreen=yes\t# mine",
                 .kind = Kind::kSetting,
                 .name = "fullscreen",
                 .value = "yes",
                 .valueBegin = 11},
        LineCase{.label = "hash after a blank stays in a WAVEMIX.INI value",
                 .line = "Some Device=1 #2",
                 .dialect = kMixer,
                 .kind = Kind::kSetting,
                 .name = "Some Device",
                 .value = "1 #2",
                 .valueBegin = 12},
        LineCase{.label = "comment mark inside a value",
                 .line = "name=a;b#c",
                 .kind = Kind::kSetting,
                 .name = "name",
                 .value = "a;b#c",
                 .valueBegin = 5},
        LineCase{.label = "empty value before the CR",
                 .line = "scale=  \r",
                 .kind = Kind::kSetting,
                 .name = "scale",
                 .value = "",
                 .valueBegin = 6},
        LineCase{.label = "text without equals", .line = "fullscreen", .kind = Kind::kOther}),
    CaseLabel());

// The mark is stripped only at the start of the text; the same bytes at the end stay. Lines split
// on '\n' alone, so "[a]\r" keeps its CR, and the trailing newline yields a last empty line. Case
// folding covers ASCII letters only, so two multibyte sequences that differ above 0x7F stay
// unequal.
TEST(IniText, AByteOrderMarkBelongsToNoLine) {
  EXPECT_EQ("[display]\n", wavemix::WithoutByteOrderMark("\xEF\xBB\xBF[display]\n"));
  EXPECT_EQ("[display]\xEF\xBB\xBF", wavemix::WithoutByteOrderMark("[display]\xEF\xBB\xBF"));
  EXPECT_EQ((std::vector<std::string_view>{"[a]\r", "k=v", ""}), wavemix::SplitIniLines("[a]\r\nk=v\n"));
  EXPECT_TRUE(wavemix::SameIgnoringAsciiCase("WaveBlocks", "wAVEbLOCKS"));
  EXPECT_FALSE(wavemix::SameIgnoringAsciiCase("\xC3\xA9", "\xC3\x89"));
}

}  // namespace
