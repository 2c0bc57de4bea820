// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "game/error_line.h"

// Collects the lines reported to it, each with its newline, as a terminal shows them.
class CapturedLines {
 public:
  operator ReportLine() {  // NOLINT(google-explicit-constructor): passed where a reporter goes
    return [this](const std::string& line) { text_ += line + '\n'; };
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};
