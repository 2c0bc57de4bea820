// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What reading a whole file gave: its bytes, or why there are none.
struct FileRead {
  std::optional<std::string> bytes;
  bool missing = false;  // no such file, or a folder on the way is missing
  std::string reason;    // why it failed, in English, for messages
};

// Reads a whole regular file, named by the file system's bytes. A FIFO, a device or a folder is
// refused at once, never waited on: the file is opened without blocking and checked before any
// read. A file of more than maxBytes is refused before it is read.
FileRead ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes);
