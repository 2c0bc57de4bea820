// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/text_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <system_error>
#include <utility>

#include "game/cp932.h"
#include "game/file_bytes.h"
#include "game/game_error.h"
#include "game/path_text.h"

namespace {

constexpr char kEndOfFile = 26;
constexpr size_t kMaxNumberLength = 32;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// A text file is a record or a list of 256 names: 16 MiB is far beyond any of them, and a larger
// file is refused rather than read into memory.
constexpr uint64_t kMaxTextFileBytes = uint64_t{16} << 20;

constexpr std::string_view kNotRegular = "not a regular file";

[[noreturn]] void Fail(std::string_view what, const std::filesystem::path& file, std::string_view reason) {
  throw GameError(Sjis(what) + ": " + PathText(file) + " (" + std::string(reason) + ")");
}

[[noreturn]] void Fail(std::string_view what, const std::filesystem::path& file, int error) {
  Fail(what, file, std::generic_category().message(error));
}

// Decimal only, optional sign, at least one digit, within 32 bits.
std::optional<int32_t> ParseDecimal(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token.front() == '+' || token.front() == '-')) {
    negative = token.front() == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  const int64_t limit =
      negative ? -int64_t{std::numeric_limits<int32_t>::min()} : std::numeric_limits<int32_t>::max();
  int64_t magnitude = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

TextFileReader::TextFileReader(const std::filesystem::path& file) {
  FileRead read = ReadRegularFile(file, kMaxTextFileBytes);
  if (read.missing) throw GameError(Sjis("ﾌｧｲﾙが見つかりません"));
  if (!read.bytes) Fail("ファイルを読み込めません", file, read.reason);
  bytes_ = std::move(*read.bytes);
  end_ = std::min(bytes_.find(kEndOfFile), bytes_.size());
}

void TextFileReader::skipLineBreak() {
  if (atEnd()) return;
  if (bytes_[pos_] == '\r') {
    ++pos_;
    if (!atEnd() && bytes_[pos_] == '\n') ++pos_;
  } else if (bytes_[pos_] == '\n') {
    ++pos_;
  }
}

std::string TextFileReader::readLine() {
  size_t start = pos_;
  while (!atEnd() && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') ++pos_;
  std::string line = bytes_.substr(start, pos_ - start);
  skipLineBreak();
  return line;
}

int32_t TextFileReader::readNumber() {
  while (!atEnd() && IsBlank(bytes_[pos_])) ++pos_;
  if (atEnd()) return 0;
  size_t start = pos_;
  while (!atEnd() && !IsBlank(bytes_[pos_]) && pos_ - start < kMaxNumberLength) ++pos_;
  std::optional<int32_t> value = ParseDecimal(std::string_view(bytes_).substr(start, pos_ - start));
  if (!value) throw GameError(Sjis("入力値が数値ではありません"));
  readLine();
  return *value;
}

void TextFileWriter::line(std::string_view text) {
  bytes_ += text;
  bytes_ += "\r\n";
}

void TextFileWriter::line(int32_t value) { line(std::to_string(value)); }

namespace {

constexpr std::string_view kTemporaryMark = ".tmp.";
constexpr size_t kRandomDigits = 8;
constexpr std::string_view kCannotWrite = "ファイルに書き込めません";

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
    // 0666: the player's umask decides who else may read the record.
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

// fail: throws, given the errno of the failed write.
void WriteAll(int fd, std::string_view bytes, const std::function<void(int)>& fail) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return fail(errno);
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// A record we may write in a folder we may not (a score file that several players share): it is
// written where it is, under its lock, then flushed to the disk. A crash in the middle can leave
// it partly written; there is no other way to change it.
void WriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
  FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (fd.get() < 0) Fail(kCannotWrite, file, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Fail(kCannotWrite, file, errno);
  if (!S_ISREG(info.st_mode)) Fail(kCannotWrite, file, kNotRegular);
  if (::flock(fd.get(), LOCK_EX) != 0 || ::ftruncate(fd.get(), 0) != 0) Fail(kCannotWrite, file, errno);
  WriteAll(fd.get(), bytes, [&](int error) { Fail(kCannotWrite, file, error); });
  if (::fsync(fd.get()) != 0) Fail(kCannotWrite, file, errno);
}

}  // namespace

void TextFileWriter::save(const std::filesystem::path& requested) const {
  std::error_code ignored;
  // Writing through a link keeps the link.
  std::filesystem::path file = std::filesystem::is_symlink(requested, ignored)
                                   ? std::filesystem::weakly_canonical(requested, ignored)
                                   : requested;
  if (file.empty()) file = requested;

  std::optional<mode_t> keptMode;
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) Fail(kCannotWrite, file, kNotRegular);
    // A file we may not write stays as it is, as it would with writing in place.
    if (::access(file.c_str(), W_OK) != 0) Fail(kCannotWrite, file, errno);
    keptMode = existing.st_mode & 07777;
  }

  RemoveLeftovers(file);
  std::filesystem::path temporary;
  int error = 0;
  FileDescriptor fd = CreateTemporary(file, temporary, error);
  if (fd.get() < 0) {
    if (keptMode && (error == EACCES || error == EPERM)) return WriteInPlace(file, bytes_);
    Fail(kCannotWrite, file, error);
  }
  // Every failure names the file the player knows, never the temporary one.
  auto failAndRemove = [&](int error) {
    ::unlink(temporary.c_str());
    Fail(kCannotWrite, file, error);
  };
  if (keptMode && ::fchmod(fd.get(), *keptMode) != 0) failAndRemove(errno);
  WriteAll(fd.get(), bytes_, failAndRemove);
  if (::fsync(fd.get()) != 0) failAndRemove(errno);
  // Renamed while still locked, so that no other saver removes it on the way.
  if (::rename(temporary.c_str(), file.c_str()) != 0) failAndRemove(errno);
  // Makes the rename itself survive a crash; a folder that cannot be synced changes nothing.
  std::filesystem::path folder = file.parent_path();
  FileDescriptor directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.get() >= 0) ::fsync(directory.get());
}
