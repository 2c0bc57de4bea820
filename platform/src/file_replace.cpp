// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/file_replace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#include "file_descriptor.h"

namespace wavemix {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr size_t kRandomDigits = 8;

std::string Reason(int error) { return std::generic_category().message(error); }

// Exactly the names CreateTemporary makes: "<file>.tmp." and 8 lower-case hexadecimal digits.
bool IsTemporaryName(std::string_view name, std::string_view file) {
  if (name.size() != file.size() + kTemporaryMark.size() + kRandomDigits) return false;
  if (!name.starts_with(file) || name.substr(file.size(), kTemporaryMark.size()) != kTemporaryMark)
    return false;
  std::string_view digits = name.substr(name.size() - kRandomDigits);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Removes what interrupted saves of this file left behind, and nothing else: a file is taken for
// ours only when it has exactly our name form, is a regular file of one link owned by us, and no
// saver holds its lock (a temporary file whose writer still lives is locked by it and stays).
void RemoveLeftovers(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  const std::string name = file.filename().native();
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (!IsTemporaryName(entry.path().filename().native(), name)) continue;
    // Not even opened unless it is a regular file: opening a device can do something.
    struct stat seen {};
    if (::lstat(entry.path().c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) continue;
    FileDescriptor fd(::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat held {};
    if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) || held.st_nlink != 1 ||
        held.st_uid != ::geteuid() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
      continue;
    struct stat named {};
    // The name must still be the file we locked, not one a writer has just created under it.
    if (::lstat(entry.path().c_str(), &named) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      ::unlink(entry.path().c_str());
  }
}

// Creates "<file>.tmp.<random>" and locks it, so that no other saver takes it for a leftover.
// Returns no descriptor, with the reason in error, when it cannot be made.
FileDescriptor CreateTemporary(const std::filesystem::path& file, std::filesystem::path& temporary,
                               int& error) {
  std::random_device entropy;
  for (int attempt = 0;; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
    temporary = file;
    temporary += kTemporaryMark;
    temporary += suffix;
    // 0666: the umask decides who else may read the file.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (fd.get() < 0) {
      if (errno == EEXIST && attempt < 100) continue;
      error = errno;
      return fd;
    }
    if (::flock(fd.get(), LOCK_EX) != 0) {
      error = errno;
      ::unlink(temporary.c_str());
      return FileDescriptor(-1);
    }
    // Another saver may have taken it for a leftover before the lock was ours.
    struct stat held {};
    if (::fstat(fd.get(), &held) == 0 && held.st_nlink > 0) return fd;
    if (attempt >= 100) {
      error = ENOENT;
      return FileDescriptor(-1);
    }
  }
}

// The errno of the failed write, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

// A file we may write in a folder we may not (a score file that several players share): it is
// written where it is, under its lock, then flushed to the disk. A crash in the middle can leave
// it partly written; there is no other way to change it. Returns why it failed, or nothing.
std::string WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (fd.get() < 0) return Reason(errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return Reason(errno);
  if (!S_ISREG(info.st_mode)) return "not a regular file";
  if (::flock(fd.get(), LOCK_EX) != 0 || ::ftruncate(fd.get(), 0) != 0) return Reason(errno);
  if (int error = WriteAll(fd.get(), bytes)) return Reason(error);
  if (::fsync(fd.get()) != 0) return Reason(errno);
  return {};
}

std::string ReplaceTarget(const std::filesystem::path& file, std::string_view bytes) {
  std::optional<mode_t> keptMode;
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) return "not a regular file";
    // A file we may not write stays as it is, as it would with writing in place.
    if (::access(file.c_str(), W_OK) != 0) return Reason(errno);
    keptMode = existing.st_mode & 07777;
  }

  RemoveLeftovers(file);
  std::filesystem::path temporary;
  int error = 0;
  FileDescriptor fd = CreateTemporary(file, temporary, error);
  if (fd.get() < 0) {
    if (keptMode && (error == EACCES || error == EPERM)) return WriteInPlace(file, bytes);
    return Reason(error);
  }
  if (keptMode && ::fchmod(fd.get(), *keptMode) != 0) error = errno;
  if (!error) error = WriteAll(fd.get(), bytes);
  if (!error && ::fsync(fd.get()) != 0) error = errno;
  // Renamed while still locked, so that no other saver removes it on the way.
  if (!error && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return Reason(error);
  }
  // Makes the rename itself survive a crash; a folder that cannot be synced changes nothing.
  std::filesystem::path folder = file.parent_path();
  FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
  return {};
}

// The file that writing `file` writes: the path itself, or where its links lead, one link after
// another (a relative link from its own folder), also to a file that does not exist yet. Returns
// the errno that stops the walk (ELOOP for a cycle), or 0.
int FollowLinks(const std::filesystem::path& file, std::filesystem::path& target) {
  // As many links as the kernel follows in one path.
  constexpr int kMostLinks = 40;
  target = file;
  int followed = 0;
  for (;; ++followed) {
    struct stat seen {};
    if (::lstat(target.c_str(), &seen) != 0 || !S_ISLNK(seen.st_mode)) break;
    if (followed == kMostLinks) return ELOOP;
    std::error_code error;
    std::filesystem::path next = std::filesystem::read_symlink(target, error);
    if (error) return error.value();
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  if (followed == 0) return 0;
  // A target is named by its real folder, as a message should name it.
  std::error_code ignored;
  std::filesystem::path folder = std::filesystem::weakly_canonical(
      target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path(), ignored);
  if (!folder.empty() && !target.filename().empty()) target = folder / target.filename();
  return 0;
}

}  // namespace

FileReplaced ReplaceFile(const std::filesystem::path& requested, std::string_view bytes) {
  std::error_code ignored;
  FileReplaced replaced;
  // Writing through a link keeps the link, even one whose target does not exist yet: the target
  // is what is written, made if need be.
  if (std::filesystem::is_symlink(requested, ignored)) replaced.link = requested;
  if (int error = FollowLinks(requested, replaced.file)) {
    replaced.file = requested;
    replaced.failure = Reason(error);
    return replaced;
  }
  const std::filesystem::path name = replaced.file.filename();
  if (name.empty() || name == "." || name == "..") {
    replaced.failure = Reason(EISDIR);
    return replaced;
  }
  replaced.failure = ReplaceTarget(replaced.file, bytes);
  return replaced;
}

}  // namespace wavemix
