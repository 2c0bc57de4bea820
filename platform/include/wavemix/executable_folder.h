// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string_view>

#include "export.h"

namespace wavemix {

// The folder of the running executable as the file system's bytes, never decoded, so that a
// folder named in any encoding is found. Read from /proc/self/exe, else (without /proc) from the
// name the program was started by, made absolute; looked up once, on the first call, and kept.
// Throws std::system_error when the system cannot tell: it never guesses the current folder.
WAVEMIX_API std::filesystem::path ExecutableFolder();

// The file of that name in the executable's folder; empty when the folder cannot be found.
WAVEMIX_API std::filesystem::path BesideExecutable(std::string_view name);

}  // namespace wavemix
