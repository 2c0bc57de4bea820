// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// A value or a path quoted on a terminal: harmless, and never longer than a line can bear.
#include "wavemix/shown_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/case_label.h"

namespace {

struct ShownCase {
  const char* label;
  std::string bytes;
  std::string shown;
};

void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.label; }

class TerminalTexts : public testing::TestWithParam<ShownCase> {};

TEST_P(TerminalTexts, AreHarmlessAndCut) {
  EXPECT_EQ(GetParam().shown, wavemix::TerminalText(GetParam().bytes));
}

const std::string kLongest(wavemix::kMostShownBytes, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, TerminalTexts,
    testing::Values(ShownCase{.label = "escape codes", .bytes = "a\x1B[2J\x9B", .shown = "a\\x1B[2J\\x9B"},
                    // U+202E would turn the rest of the line around: "txt.exe" would read "exe.txt".
                    ShownCase{.label = "a right-to-left override",
                              .bytes = "a\u202Etxt.exe",
                              .shown = "a\\xE2\\x80\\xAEtxt.exe"},
                    ShownCase{.label = "every bidirectional control and invisible format character",
                              .bytes = "\u202A\u202B\u202C\u202D\u2066\u2067\u2068\u2069\u200B\u200F"
                                       "\u2060\u2064\uFEFF\u061C\u2028\u2029\u00AD\U000E0041",
                              .shown = "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"
                                       "\\xE2\\x81\\xA6\\xE2\\x81\\xA7\\xE2\\x81\\xA8\\xE2\\x81\\xA9"
                                       "\\xE2\\x80\\x8B\\xE2\\x80\\x8F\\xE2\\x81\\xA0\\xE2\\x81\\xA4"
                                       "\\xEF\\xBB\\xBF\\xD8\\x9C\\xE2\\x80\\xA8\\xE2\\x80\\xA9"
                                       "\\xC2\\xAD\\xF3\\xA0\\x81\\x81"},
                    // Their neighbours are visible characters and stay.
                    ShownCase{.label = "visible neighbours stay",
                              .bytes = "\u200A\u2010\u2027\u202F\u2070\uFEFC\u061B\u00AC",
                              .shown = "\u200A\u2010\u2027\u202F\u2070\uFEFC\u061B\u00AC"},
                    ShownCase{.label = "just short enough", .bytes = kLongest, .shown = kLongest},
                    ShownCase{.label = "a byte too long", .bytes = kLongest + "y", .shown = kLongest + "..."},
                    // "あ" is 3 bytes: it would end 1 byte past the limit, so it goes whole.
                    ShownCase{.label = "cut before a whole character",
                              .bytes = kLongest.substr(2) + "\xE3\x81\x82z",
                              .shown = kLongest.substr(2) + "..."},
                    ShownCase{.label = "a megabyte",
                              .bytes = std::string(1 << 20, '\x1B'),
                              .shown =
                                  [] {
                                    std::string shown;
                                    for (size_t i = 0; i < wavemix::kMostShownBytes; ++i) shown += "\\x1B";
                                    return shown + "...";
                                  }()}),
    CaseLabel());

}  // namespace
