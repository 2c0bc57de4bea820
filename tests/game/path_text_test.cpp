// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// File names are bytes in any encoding: how they are shown in the game's messages (code page 932)
// and on a terminal (UTF-8), readable and unable to send control codes.
#include "game/path_text.h"

#include <gtest/gtest.h>

#include <string>

#include "game/cp932.h"

namespace {

struct ShownCase {
  const char* what;
  std::string bytes;
  std::string inMessages;  // UTF-8 here; the message holds its code page 932 form
  std::string onTerminal;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.what; }

class ShownName : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownName, IsReadableAndHarmless) {
  EXPECT_EQ(Sjis(GetParam().inMessages), PathText(GetParam().bytes));
  EXPECT_EQ(GetParam().onTerminal, TerminalText(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownName,
    testing::Values(ShownCase{"Ascii", "/home/p/zeru/dat/my.dat", "/home/p/zeru/dat/my.dat",
                              "/home/p/zeru/dat/my.dat"},
                    ShownCase{"Utf8Japanese", "/ゲーム/結果.txt", "/ゲーム/結果.txt", "/ゲーム/結果.txt"},
                    // The bytes of "ゲーム" in Shift-JIS, as unzipping an archive made on Windows leaves
                    // them. Their second bytes 0x51 and 0x5B are "Q" and "[" and show as such.
                    ShownCase{"ShiftJisBytes", "/\x83\x51\x81\x5B\x83\x80/dat", "/\\x83Q\\x81[\\x83\\x80/dat",
                              "/\\x83Q\\x81[\\x83\\x80/dat"},
                    ShownCase{"TerminalEscapeCodes", "/a\x1B[2J\x1B]0;title\x07/b\tc\r\n\x7F",
                              "/a\\x1B[2J\\x1B]0;title\\x07/b\\x09c\\x0D\\x0A\\x7F",
                              "/a\\x1B[2J\\x1B]0;title\\x07/b\\x09c\\x0D\\x0A\\x7F"},
                    // U+009B, the one-character escape of C1 terminals.
                    ShownCase{"C1Control",
                              "/a\xC2\x9B"
                              "31m",
                              "/a\\xC2\\x9B31m", "/a\\xC2\\x9B31m"},
                    // Well-formed UTF-8 that code page 932 cannot hold stays readable on the terminal.
                    ShownCase{"NotInCodePage932", "/caf\xC3\xA9/\xF0\x9F\x8E\xAE",
                              "/caf\\xC3\\xA9/\\xF0\\x9F\\x8E\\xAE", "/caf\xC3\xA9/\xF0\x9F\x8E\xAE"},
                    ShownCase{"OverlongAndSurrogate", "/\xC0\xAF/\xED\xA0\x80", "/\\xC0\\xAF/\\xED\\xA0\\x80",
                              "/\\xC0\\xAF/\\xED\\xA0\\x80"},
                    ShownCase{"CutCharacterAtTheEnd", "/\xE3\x82", "/\\xE3\\x82", "/\\xE3\\x82"}),
    [](const testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.what); });

}  // namespace
