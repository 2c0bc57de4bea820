// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// One temporary file a fuzz target rewrites with each input, for readers that take a path.
class ScratchFile {
 public:
  explicit ScratchFile(const char* stem) {
    path_ = std::string("/tmp/") + stem + "_XXXXXX";
    fd_ = mkstemp(path_.data());
    if (fd_ < 0) std::abort();
  }
  ~ScratchFile() {
    close(fd_);
    unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  void write(const void* data, size_t size) {
    if (ftruncate(fd_, 0) != 0 || (size != 0 && pwrite(fd_, data, size, 0) != ssize_t(size))) std::abort();
  }
  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
};
