// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

FileRead Failed(int error) {
  FileRead read;
  // A path whose folder part is not a folder (ENOTDIR) is reported as missing, just like ENOENT.
  read.missing = error == ENOENT || error == ENOTDIR;
  read.reason = std::generic_category().message(error);
  return read;
}

// A failure built from text leaves missing false.
FileRead Failed(std::string reason) {
  FileRead read;
  read.reason = std::move(reason);
  return read;
}

class ReadOnlyFile {
 public:
  // O_NONBLOCK: opening a FIFO that no one writes would otherwise wait for a writer.
  explicit ReadOnlyFile(const std::filesystem::path& file)
      : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~ReadOnlyFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

FileRead ReadRegularFile(const std::filesystem::path& file, uint64_t maxBytes) {
  ReadOnlyFile fd(file);
  if (fd.get() < 0) return Failed(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Failed(errno);
  // A directory gets EISDIR's system message; FIFOs, devices and other non-regular files get a
  // plain text reason.
  if (S_ISDIR(info.st_mode)) return Failed(EISDIR);
  if (!S_ISREG(info.st_mode)) return Failed("not a regular file");
  const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
  // The size is checked before anything is read, and the same size sets the reserve below.
  if (static_cast<uint64_t>(info.st_size) > maxBytes) return Failed(tooLarge);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    // A read interrupted by a signal is retried instead of being reported.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return Failed(errno);
    if (count == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(count) > maxBytes) return Failed(tooLarge);
    bytes.append(buffer, static_cast<size_t>(count));
  }
  // Only here are the bytes set; missing and reason keep their defaults on success.
  FileRead read;
  read.bytes = std::move(bytes);
  return read;
}
