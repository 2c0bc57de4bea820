// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game.h"

#include <unistd.h>

#include <system_error>
#include <utility>

namespace {

// The record files as the handlers name them, and their names in a record folder of their own.
struct RecordFile {
  std::string_view literal;
  const char8_t* name;
};
constexpr RecordFile kRecordFiles[] = {{"\\dat\\my.dat", u8"my.dat"}, {"結果.txt", u8"結果.txt"}};

std::filesystem::path PlayerDataFolder(const char* (*environment)(const char*)) {
  const char* xdgDataHome = environment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is invalid and ignored.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / "zeru";
  const char* home = environment("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::filesystem::path(home) / ".local" / "share" / "zeru";
}

}  // namespace

GameFolders GameFolders::Locate(const std::filesystem::path& exeDir,
                                const char* (*environment)(const char*)) {
  std::error_code error;
  std::filesystem::path own = exeDir / "dat";
  if (std::filesystem::is_directory(own, error) && ::access(own.c_str(), W_OK) == 0)
    return GameFolders(exeDir);
  std::filesystem::path installed = (exeDir / ZERU_DATA_FROM_BINDIR).lexically_normal();
  std::filesystem::path record = PlayerDataFolder(environment);
  if (!std::filesystem::is_directory(installed / "dat", error) || record.empty()) return GameFolders(exeDir);
  std::filesystem::create_directories(record, error);
  // A failed copy shows at start-up as the missing record it leaves.
  std::filesystem::copy_file(installed / "dat" / "my.dat", record / "my.dat",
                             std::filesystem::copy_options::skip_existing, error);
  return GameFolders(installed, record);
}

Game::Game(GameState& state, GameView& view, SoundOutput* sound, RandomSource& random, Waiter& waiter,
           GameFolders folders)
    : state_(state), view_(view), sound_(sound), random_(random), waiter_(waiter), folders_(std::move(folders)) {}

std::filesystem::path Game::path_of(std::string_view literal) const {
  if (folders_.record != folders_.data) {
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
