// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "export.h"

namespace wavemix {

// Bytes from outside (a file name, a value from a settings file, an argument) made safe to show:
// nothing of them can send control codes or move the text around.

// Walks bytes character by character: a well-formed UTF-8 character that is neither a control
// character (C0, DEL, C1) nor an invisible format character (the bidirectional controls such as
// U+202E, zero-width characters, U+FEFF, the line and paragraph separators, tags) is shown as
// keep(character) gives it; any other byte, and any character keep refuses (nullopt), as "\xNN"
// with upper-case digits, one per byte.
WAVEMIX_API std::string ShownText(std::string_view bytes, std::optional<std::string> (*keep)(std::string_view character));

// The most bytes of one quoted value or path shown in a line on a terminal; a longer one is cut
// at a whole character and ends in "...".
constexpr std::size_t kMostShownBytes = 512;

// Text for a terminal (standard error): visible UTF-8 characters as they are, everything else
// "\xNN", cut to kMostShownBytes.
WAVEMIX_API std::string TerminalText(std::string_view bytes);

}  // namespace wavemix
