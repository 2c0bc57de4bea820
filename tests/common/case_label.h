// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each case of a table test after its `label`, every character but letters and digits
// made '_', so that test listings and filters show what the case is.
struct CaseLabel {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    std::string name = info.param.label;
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
  }
};
