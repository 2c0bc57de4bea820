// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/path_text.h"

#include "game/cp932.h"

std::string PathText(const std::filesystem::path& file) {
  return wavemix::ShownText(file.native(), TryCp932FromUtf8);
}
