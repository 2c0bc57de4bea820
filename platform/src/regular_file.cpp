// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "file_descriptor.h"

namespace wavemix {

namespace {

// ENOENT and ENOTDIR both mean the path names nothing, so they mark the file missing.
FileRead Failed(int error) {
  FileRead read;
  read.missing = error == ENOENT || error == ENOTDIR;
  read.reason = std::generic_category().message(error);
  return read;
}

FileRead Failed(std::string reason, bool notRegular = false) {
  FileRead read;
  read.notRegular = notRegular;
  read.reason = std::move(reason);
  return read;
}

}  // namespace

// On success fd is open and size comes from fstat; otherwise fd is -1 and either error holds an
// errno (EISDIR for a folder) or notRegular is set. The caller owns and must close a returned fd.
OpenedFile OpenRegularFile(const std::filesystem::path& file) {
  OpenedFile opened;
  // O_NONBLOCK: opening a FIFO that no one writes would otherwise wait for a writer.
  do {
    opened.fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  } while (opened.fd < 0 && errno == EINTR);
  if (opened.fd < 0) {
    opened.error = errno;
    return opened;
  }
  struct stat info {};
  const bool known = ::fstat(opened.fd, &info) == 0;
  if (known && S_ISREG(info.st_mode)) {
    opened.size = static_cast<uint64_t>(info.st_size);
    return opened;
  }
  if (!known) {
    opened.error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    opened.error = EISDIR;
  } else {
    opened.notRegular = true;
  }
  ::close(opened.fd);
  opened.fd = -1;
  return opened;
}

FileRead ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes, OverCap overCap) {
  OpenedFile opened = OpenRegularFile(file);
  if (opened.notRegular) return Failed("not a regular file", true);
  if (opened.fd < 0) return Failed(opened.error);
  // Owning the descriptor closes it on every early return below.
  FileDescriptor fd(opened.fd);
  const bool refuseLonger = overCap == OverCap::kRefuse;
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  // The size from fstat lets an oversize file fail before any read; the loop checks again, since
  // the size can change.
  if (refuseLonger && opened.size > maxBytes) return Failed(tooLarge);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(std::min(opened.size, maxBytes)));
  char buffer[65536];
  // With kRefuse the loop reads to the end of the file so that growth past maxBytes is caught;
  // otherwise it stops once maxBytes are held.
  while (bytes.size() < maxBytes || refuseLonger) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Failed(errno);
    if (count == 0) break;
    size_t kept = static_cast<size_t>(count);
    // The file may grow while it is read.
    if (bytes.size() + kept > maxBytes) {
      if (refuseLonger) return Failed(tooLarge);
      // With kReadHead the last chunk is cut to fit: maxBytes 100 with 90 held keeps 10 of it.
      kept = static_cast<size_t>(maxBytes - bytes.size());
    }
    bytes.append(buffer, kept);
  }
  FileRead read;
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace wavemix
