// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/config_folders.h"

#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Joined to the player's folder and to each system folder's zeru subfolder, so every candidate
// settings file has this one name.
constexpr const char* kMixerSettingsName = "WAVEMIX.INI";

// A null pointer, as an unset variable gives, counts as not absolute, the same as empty or
// relative text.
bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The absolute folders of $XDG_CONFIG_DIRS in their order; relative entries are invalid and skipped.
std::vector<std::filesystem::path> SystemConfigFolders(const char* (*environment)(const char*)) {
  std::vector<std::filesystem::path> folders;
  const char* list = environment("XDG_CONFIG_DIRS");
  // An unset variable reads as an empty list, which ends at the fallback below.
  std::string_view rest = list != nullptr ? list : "";
  while (!rest.empty()) {
    std::string_view entry = rest.substr(0, rest.find(':'));
    // Drops the entry together with its colon, except when the entry reached the end of the text;
    // for "/a::b" this yields "/a", then "", then "b", and only "/a" is kept.
    rest.remove_prefix(entry.size() < rest.size() ? entry.size() + 1 : entry.size());
    if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
  }
  // With no absolute entry the list falls back to /etc/xdg, so it is never empty.
  if (folders.empty()) folders.emplace_back("/etc/xdg");
  return folders;
}

}  // namespace

std::filesystem::path PlayerConfigFolder(const char* (*environment)(const char*),
                                         std::filesystem::path (*passwordHome)()) {
  const char* xdgConfigHome = environment("XDG_CONFIG_HOME");
  if (IsAbsolute(xdgConfigHome)) return std::filesystem::path(xdgConfigHome) / "zeru";
  const char* home = environment("HOME");
  std::filesystem::path homeFolder = IsAbsolute(home) ? home : passwordHome();
  // When HOME is not absolute and passwordHome gives no absolute folder either, the result is
  // empty, which MixerSettingsFile treats as no player folder.
  if (!homeFolder.is_absolute()) return {};
  return homeFolder / ".config" / "zeru";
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
    // The error_code form does not throw: a candidate whose status cannot be read counts as absent
    // and the search goes on.
    if (std::filesystem::exists(candidate, error)) return candidate;
  }
  // front() always exists because the system list holds at least one folder; with no file found,
  // the player's path is returned when known, otherwise the first system one.
  return candidates.front();
}
