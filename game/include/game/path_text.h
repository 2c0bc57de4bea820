// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "wavemix/shown_text.h"

// File names are the file system's bytes, in whatever encoding made them; these make them safe
// to show.

// A path for a message of the game (code page 932): every UTF-8 character that code page 932
// holds as itself, and every other byte, control characters included, as "\xNN". So a folder
// named in Shift-JIS bytes reads "\x83\x51...", and nothing of a name can move the text around.
std::string PathText(const std::filesystem::path& file);

// Text for a terminal (standard error), cut when long.
using wavemix::TerminalText;
