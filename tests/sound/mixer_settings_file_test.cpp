// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Which WAVEMIX.INI the mixer reads: beside the executable for a copy that runs from its own
// folder, the player's or the system's configuration folder for an installed copy.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/config_folders.h"
#include "game/game_folders.h"
#include "game/mixer_sound.h"
#include "support/exe_folder.h"
#include "support/installed_layout.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_memory.h"

namespace {

std::map<std::string, std::string> variables;
const char* Lookup(const char* name) {
  auto it = variables.find(name);
  return it == variables.end() ? nullptr : it->second.c_str();
}

// The places a WAVEMIX.INI may lie, below one temporary root.
enum class Place { kBeside, kConfigHome, kFirstConfigDir, kSecondConfigDir };
const std::map<Place, std::string> kPlaceFiles = {
    {Place::kBeside, InstalledGameFolder() + "/WAVEMIX.INI"},
    {Place::kConfigHome, "config-home/zeru/WAVEMIX.INI"},
    {Place::kFirstConfigDir, "etc-a/zeru/WAVEMIX.INI"},
    {Place::kSecondConfigDir, "etc-b/zeru/WAVEMIX.INI"},
};

// A copy of the game in the install's game folder: its own folder when it has a writable dat/
// beside it, installed when its data lies in the install's data folder only.
struct Layout {
  explicit Layout(bool ownFolder) {
    std::filesystem::create_directories(root.file(InstalledDataFolder("dat")));
    root.write(InstalledDataFolder("dat/my.dat"), "first record\r\n");
    std::filesystem::create_directories(root.file(InstalledGameFolder() + (ownFolder ? "/dat" : "")));
    for (const char* folder : {"config-home/zeru", "etc-a/zeru", "etc-b/zeru"})
      std::filesystem::create_directories(root.file(folder));
    variables = {{"HOME", root.file("home").string()},
                 {"XDG_DATA_HOME", root.file("data-home").string()},
                 {"XDG_CONFIG_HOME", root.file("config-home").string()},
                 {"XDG_CONFIG_DIRS", root.file("etc-a").string() + ":" + root.file("etc-b").string()}};
  }

  // The file the game would hand to its mixer; empty: the one beside the executable.
  std::filesystem::path chosen() const {
    std::filesystem::path exeDir = root.file(InstalledGameFolder());
    return MixerSettingsFile(GameFolders::Locate(exeDir, Lookup).runsFromOwnFolder(exeDir), Lookup);
  }

  ExeFolder root;
};

TEST(MixerSettingsFile, AnInstalledCopyReadsTheFirstInTheConfigFoldersAndItsOwnFolderCopyTheOneBesideIt) {
  struct Case {
    const char* name;
    bool ownFolder;
    std::set<Place> present;
    const char* expected;  // below the root; empty: beside the executable
  };
  const Case cases[] = {
      {"own folder, everywhere", true, {Place::kBeside, Place::kConfigHome, Place::kFirstConfigDir}, ""},
      {"own folder, config home only", true, {Place::kConfigHome}, ""},
      {"own folder, none", true, {}, ""},
      {"installed, everywhere",
       false,
       {Place::kBeside, Place::kConfigHome, Place::kFirstConfigDir, Place::kSecondConfigDir},
       "config-home/zeru/WAVEMIX.INI"},
      {"installed, both config dirs",
       false,
       {Place::kBeside, Place::kFirstConfigDir, Place::kSecondConfigDir},
       "etc-a/zeru/WAVEMIX.INI"},
      {"installed, second config dir",
       false,
       {Place::kBeside, Place::kSecondConfigDir},
       "etc-b/zeru/WAVEMIX.INI"},
      // Not beside the executable: an installed copy's folder is the system's bin/.
      {"installed, beside only", false, {Place::kBeside}, "config-home/zeru/WAVEMIX.INI"},
      {"installed, none", false, {}, "config-home/zeru/WAVEMIX.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout(c.ownFolder);
    for (Place place : c.present)
      layout.root.write(kPlaceFiles.at(place), "[default]\r\nSamplesPerSec=22\r\n");
    std::filesystem::path expected = *c.expected ? layout.root.file(c.expected) : std::filesystem::path();
    EXPECT_EQ(expected, layout.chosen());
  }
}

std::filesystem::path NoPasswordHome() { return {}; }

TEST(MixerSettingsFile, TheXdgVariablesFallBackAsDesktopsExpect) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;  // "@" stands for the root
    const char* present;                             // below the root, or null
    const char* expected;                            // "@" stands for the root
  };
  const Case cases[] = {
      {"config home from HOME",
       {{"HOME", "@/home"}},
       "home/.config/zeru/WAVEMIX.INI",
       "@/home/.config/zeru/WAVEMIX.INI"},
      {"a relative XDG_CONFIG_HOME is ignored",
       {{"HOME", "@/home"}, {"XDG_CONFIG_HOME", "config-home"}},
       nullptr,
       "@/home/.config/zeru/WAVEMIX.INI"},
      {"relative and empty config dirs are skipped",
       {{"XDG_CONFIG_DIRS", "etc-a::@/etc-b"}},
       "etc-b/zeru/WAVEMIX.INI",
       "@/etc-b/zeru/WAVEMIX.INI"},
      {"without HOME nor config dirs: the system's folder", {}, nullptr, "/etc/xdg/zeru/WAVEMIX.INI"},
      {"an empty XDG_CONFIG_DIRS is /etc/xdg",
       {{"XDG_CONFIG_DIRS", ""}},
       nullptr,
       "/etc/xdg/zeru/WAVEMIX.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExeFolder root;
    auto rooted = [&](std::string text) {
      if (!text.empty() && text.front() == '@') text = root.path().string() + text.substr(1);
      size_t at = text.find(":@");
      if (at != std::string::npos) text = text.substr(0, at + 1) + root.path().string() + text.substr(at + 2);
      return text;
    };
    variables.clear();
    for (const auto& [name, value] : c.environment) variables[name] = rooted(value);
    if (c.present) {
      std::filesystem::create_directories(root.file(c.present).parent_path());
      root.write(c.present, "[default]\n");
    }
    EXPECT_EQ(std::filesystem::path(rooted(c.expected)), MixerSettingsFile(false, Lookup, NoPasswordHome));
  }
}

// The chosen file reaches the mixer: its sampling rate opens the device.
std::filesystem::path PasswordHome() { return "/home/from-passwd"; }

TEST(MixerSettingsFile, WithoutAnAbsoluteHomeTheHomeFolderComesFromThePasswordDatabase) {
  for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
    SCOPED_TRACE(home ? home : "unset");
    variables.clear();
    if (home) variables["HOME"] = home;
    EXPECT_EQ(PlayerConfigFolder(Lookup, PasswordHome),
              std::filesystem::path("/home/from-passwd/.config/zeru"));
    EXPECT_EQ(PlayerConfigFolder(Lookup, NoPasswordHome), std::filesystem::path());
  }
}

TEST(MixerSettingsFile, TheMixerOpensTheDeviceWithTheChosenFilesSettings) {
  ExeFolder root;
  root.write("WAVEMIX.INI", "[default]\nSamplesPerSec=22\n");
  struct Case {
    std::filesystem::path file;
    uint32_t rate;
  };
  for (const Case& c : {Case{root.file("WAVEMIX.INI"), 22050}, Case{root.file("missing.INI"), 11025}}) {
    SCOPED_TRACE(c.file);
    auto backend = std::make_unique<wavemix::MemoryWaveOutBackend>();
    wavemix::MemoryWaveOutBackend& device = *backend;
    MixerSound sound(std::move(backend), std::make_unique<wavemix::QueuedNoticeWindows>(), c.file);
    ASSERT_NE(nullptr, device.openDevice());
    EXPECT_EQ(c.rate, device.openDevice()->format().nSamplesPerSec);
  }
}

}  // namespace
