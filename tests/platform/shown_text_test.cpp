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
