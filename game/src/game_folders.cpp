// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Every folder the game finds: its own, its data's, the player's record and settings folders.

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "game/catalogue.h"
#include "game/config_folders.h"
#include "game/cp932.h"
#include "game/game_folders.h"
#include "game/path_text.h"
#include "game/text_file.h"
#include "wavemix/executable_folder.h"
#include "wavemix/regular_file.h"

namespace {

constexpr const char* kMixerSettingsName = "WAVEMIX.INI";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The player's folder of one kind, as Linux desktops keep them: $<variable>/zeru, or
// <home>/<underHome>/zeru when the variable is unset or not absolute (a relative one is invalid
// and ignored; so is a relative HOME, which would put the files wherever the game happens to be
// started); empty when neither gives an absolute folder.
std::filesystem::path PlayerFolder(const char* variable, const std::filesystem::path& underHome,
                                   const char* (*environment)(const char*),
                                   std::filesystem::path (*passwordHome)()) {
  const char* own = environment(variable);
  if (IsAbsolute(own)) return std::filesystem::path(own) / "zeru";
  const char* home = environment("HOME");
  std::filesystem::path homeFolder = IsAbsolute(home) ? home : passwordHome();
  if (!homeFolder.is_absolute()) return {};
  return homeFolder / underHome / "zeru";
}

// The absolute folders of $XDG_CONFIG_DIRS in their order; relative entries are invalid and skipped.
std::vector<std::filesystem::path> SystemConfigFolders(const char* (*environment)(const char*)) {
  std::vector<std::filesystem::path> folders;
  const char* list = environment("XDG_CONFIG_DIRS");
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    std::string_view entry = rest.substr(0, rest.find(':'));
    rest.remove_prefix(entry.size() < rest.size() ? entry.size() + 1 : entry.size());
    if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
  }
  if (folders.empty()) folders.emplace_back("/etc/xdg");
  return folders;
}

// A shipped first record of more than this is no record.
constexpr uint64_t kMaxRecordBytes = 1 << 20;

// Makes the record folder and gives it the shipped first record if it has none. Returns why that
// failed, or nothing.
std::optional<GameError> PrepareRecordFolder(const std::filesystem::path& installedRecord,
                                const std::filesystem::path& record) {
  if (record.empty()) return GameError(GameText("記録を保存するフォルダが見つかりません（ホームフォルダが不明です）"), "");
  std::error_code error;
  std::filesystem::create_directories(record, error);
  if (error)
    return GameError(GameText("記録を保存するフォルダを作れません: "), PathText(record) + " (" + error.message() + ")");
  const std::filesystem::path copy = record / "my.dat";
  // A link to a record not there yet gets the first record at its target, as a save would.
  if (std::filesystem::exists(std::filesystem::status(copy, error))) return std::nullopt;
  wavemix::FileRead first = wavemix::ReadRegularFile(installedRecord, kMaxRecordBytes);
  if (!first.bytes) return std::nullopt;  // start-up then reports the shipped record it cannot read
  try {
    // Saved, not copied: the copy gets the player's umask rather than the shipped file's mode.
    TextFileWriter(std::move(*first.bytes)).save(copy);
  } catch (const GameError& failure) {
    return failure;
  }
  return std::nullopt;
}

}  // namespace

std::filesystem::path ExecutableFolder() { return wavemix::ExecutableFolder(); }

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
  std::filesystem::path record = PlayerFolder("XDG_DATA_HOME", ".local/share", environment, passwordHome);
  if (!std::filesystem::is_directory(installed / "dat", error)) return GameFolders(exeDir);
  GameFolders folders(installed, record);
  folders.recordFolderError = PrepareRecordFolder(installed / "dat" / "my.dat", record);
  return folders;
}

std::filesystem::path PlayerConfigFolder(const char* (*environment)(const char*),
                                         std::filesystem::path (*passwordHome)()) {
  return PlayerFolder("XDG_CONFIG_HOME", ".config", environment, passwordHome);
}

std::filesystem::path MixerSettingsFile(bool runsFromOwnFolder, const char* (*environment)(const char*),
                                        std::filesystem::path (*passwordHome)()) {
  if (runsFromOwnFolder) return {};
  std::vector<std::filesystem::path> candidates;
  std::filesystem::path own = PlayerConfigFolder(environment, passwordHome);
  if (!own.empty()) candidates.push_back(own / kMixerSettingsName);
  for (const std::filesystem::path& folder : SystemConfigFolders(environment))
    candidates.push_back(folder / "zeru" / kMixerSettingsName);
  std::error_code error;
  for (const std::filesystem::path& candidate : candidates) {
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  return candidates.front();
}
