// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "export.h"

namespace wavemix {

// What replacing a file did: the file written (a link's target when the path named a link) and,
// when it failed, why, in English.
struct FileReplaced {
  std::filesystem::path file;
  std::filesystem::path link;  // the path asked for, when it was a link; empty otherwise
  std::string failure;         // empty when the file holds the new bytes
  bool ok() const { return failure.empty(); }
};

// Replaces the file so that it holds either its old bytes or all the new ones, never a part,
// even with several programs saving at once: writes a temporary file of a unique name
// "<name>.tmp.<8 hex digits>" in the same folder, locked while it is written, flushes it to the
// disk, renames it over the file and flushes the folder. A link is kept: its target is
// replaced, or made when it does not exist yet (a link to a file not yet there, as a dotfiles
// folder may leave it); when the target's folder is missing too, the save fails and the link
// stays as it was. A new file gets the permissions the umask leaves; a replaced one keeps its own.
// Leftovers of interrupted saves (our name form, a regular file of ours, unlocked) are removed
// first; nothing else is touched. When the folder cannot be written but the file can, the file
// is written in place and flushed. A file that is not a regular file is refused and kept; on any
// failure the old file is untouched and no temporary file stays.
WAVEMIX_API FileReplaced ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace wavemix
