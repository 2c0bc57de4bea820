// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game.h"

#include <pwd.h>
#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>
#include <utility>
#include <vector>

#include "game/cp932.h"
#include "game/file_bytes.h"
#include "game/path_text.h"
#include "game/text_file.h"

namespace {

// The record files as the handlers name them, and their names in a record folder of their own.
struct RecordFile {
  std::string_view literal;
  const char8_t* name;
};
constexpr RecordFile kRecordFiles[] = {{"\\dat\\my.dat", u8"my.dat"}, {"結果.txt", u8"結果.txt"}};

std::filesystem::path PlayerDataFolder(const char* (*environment)(const char*),
                                       std::filesystem::path (*passwordHome)()) {
  const char* xdgDataHome = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored; so is a relative HOME, which would put the
  // record wherever the game happens to be started.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "zeru";
  const char* home = environment("HOME");
  std::filesystem::path homeFolder = home != nullptr && home[0] == '/' ? home : passwordHome();
  if (!homeFolder.is_absolute()) return {};
  return homeFolder / ".local" / "share" / "zeru";
}

// A shipped first record of more than this is no record.
constexpr uint64_t kMaxRecordBytes = 1 << 20;

// Makes the record folder and gives it the shipped first record if it has none. Returns why that
// failed (code page 932), or nothing.
std::string PrepareRecordFolder(const std::filesystem::path& installedRecord,
                                const std::filesystem::path& record) {
  if (record.empty()) return Sjis("記録を保存するフォルダが見つかりません（ホームフォルダが不明です）");
  std::error_code error;
  std::filesystem::create_directories(record, error);
  if (error)
    return Sjis("記録を保存するフォルダを作れません: ") + PathText(record) + " (" + error.message() + ")";
  const std::filesystem::path copy = record / "my.dat";
  if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) return {};
  FileRead first = ReadRegularFile(installedRecord, kMaxRecordBytes);
  if (!first.bytes) return {};  // start-up then reports the shipped record it cannot read
  try {
    // Saved, not copied: the copy gets the player's umask rather than the shipped file's mode.
    TextFileWriter(std::move(*first.bytes)).save(copy);
  } catch (const GameError& failure) {
    return failure.what();
  }
  return {};
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) break;
    if (static_cast<size_t>(length) < buffer.size())
      return std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(length))).parent_path();
    buffer.resize(buffer.size() * 2);
  }
  const int error = errno;
  // Without /proc: the name the program was started by, made absolute while the current folder is
  // still the one it was started from.
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started != nullptr) {
    if (char* resolved = ::realpath(started, nullptr)) {
      std::filesystem::path file(resolved);
      std::free(resolved);
      return file.parent_path();
    }
  }
  throw std::system_error(error, std::generic_category(),
                          "cannot find the executable's folder (/proc/self/exe)");
}

std::filesystem::path PasswordDatabaseHome() {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
  for (;;) {
    struct passwd entry {};
    struct passwd* found = nullptr;
    int error = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (size_t{1} << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr || found->pw_dir == nullptr) return {};
    return found->pw_dir;
  }
}

GameFolders GameFolders::Locate(const std::filesystem::path& exeDir, const char* (*environment)(const char*),
                                std::filesystem::path (*passwordHome)()) {
  std::error_code error;
  std::filesystem::path own = exeDir / "dat";
  if (std::filesystem::is_directory(own, error) && ::access(own.c_str(), W_OK) == 0)
    return GameFolders(exeDir);
  std::filesystem::path installed = (exeDir / ZERU_DATA_FROM_BINDIR).lexically_normal();
  std::filesystem::path record = PlayerDataFolder(environment, passwordHome);
  if (!std::filesystem::is_directory(installed / "dat", error)) return GameFolders(exeDir);
  GameFolders folders(installed, record);
  folders.recordFolderError = PrepareRecordFolder(installed / "dat" / "my.dat", record);
  return folders;
}

Game::Game(GameState& state, GameView& view, SoundOutput* sound, RandomSource& random, Waiter& waiter,
           GameFolders folders, const Catalogue& texts)
    : state_(state),
      view_(view),
      sound_(sound),
      random_(random),
      waiter_(waiter),
      folders_(std::move(folders)),
      texts_(texts) {}

std::string Game::in_language(std::string_view literal) const {
  if (texts_.isJapanese()) return std::string(literal);
  const size_t name = literal.rfind('\\') + 1;
  std::string translated =
      std::string(literal.substr(0, name)) + texts_.language() + "\\" + std::string(literal.substr(name));
  // A translation that brings no file of its own uses the original's.
  std::error_code error;
  return std::filesystem::exists(path_of(translated), error) ? translated : std::string(literal);
}

std::filesystem::path Game::path_of(std::string_view literal) const {
  if (folders_.recordApart) {
    for (const RecordFile& file : kRecordFiles)
      if (literal == file.literal) return folders_.record / std::filesystem::path(file.name);
  }
  std::string relative(literal);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  while (!relative.empty() && relative.front() == '/') relative.erase(relative.begin());
  return folders_.data / std::filesystem::u8path(relative);
}
