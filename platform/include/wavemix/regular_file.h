// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "export.h"

namespace wavemix {

// What reading a whole file gave: its bytes, or why there are none.
struct FileRead {
  std::optional<std::string> bytes;
  bool missing = false;     // no such file, or a folder on the way is missing
  bool notRegular = false;  // a FIFO, a device, a socket (a folder fails as EISDIR)
  std::string reason;       // why it failed, in English, for messages
};

// A regular file opened for reading, or why it was not.
struct OpenedFile {
  int fd = -1;  // the caller's to close
  uint64_t size = 0;
  int error = 0;            // errno of the failure: EISDIR for a folder
  bool notRegular = false;  // a FIFO, a device, a socket
};

// Opens a regular file for reading, named by the file system's bytes. A FIFO, a device or a folder
// is refused at once, never waited on: the file is opened without blocking and checked before any
// read.
WAVEMIX_API OpenedFile OpenRegularFile(const std::filesystem::path& file);

// What to do with a file longer than the cap.
enum class OverCap {
  kRefuse,    // read nothing: the file is no file of ours
  kReadHead,  // read its first bytes up to the cap, as if the rest were not there
};

// Reads a whole regular file, opened as OpenRegularFile does. Never holds more than maxBytes in
// memory.
WAVEMIX_API FileRead ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes,
                         OverCap overCap = OverCap::kRefuse);

}  // namespace wavemix
