// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Where the game finds its data and keeps its record: beside itself when it runs from its own
// folder, else in the installed data folder and the player's own data folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/cp932.h"
#include "game/game_folders.h"
#include "rules_rig.h"
#include "support/exe_folder.h"
#include "support/fakes.h"
#include "support/installed_layout.h"

namespace {

std::map<std::string, std::string> variables;
const char* Lookup(const char* name) {
  auto it = variables.find(name);
  return it == variables.end() ? nullptr : it->second.c_str();
}

// A prefix as an install leaves it: the game's folder with no dat/, and the data folder with the
// first record.
class InstalledGame : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.file(InstalledGameFolder()));
    std::filesystem::create_directories(root.file(InstalledDataFolder("dat")));
    std::filesystem::create_directories(root.file(InstalledDataFolder("cg")));
    root.write(InstalledDataFolder("dat/my.dat"), "first record\r\n");
    variables = {{"HOME", root.file("home").string()}};
  }
  std::filesystem::path exeDir() const { return root.file(InstalledGameFolder()); }

  ExeFolder root;
};

TEST_F(InstalledGame, AFolderWithItsOwnWritableDatKeepsEverythingBesideTheExecutable) {
  GameFolders folders = GameFolders::Locate(root.path(), Lookup);
  EXPECT_EQ(root.path(), folders.data);
  EXPECT_EQ(root.path(), folders.record);
  EXPECT_FALSE(std::filesystem::exists(root.file("home")));
}

TEST_F(InstalledGame, TheRecordGoesToTheXdgDataFolderWithACopyOfTheFirstRecord) {
  variables["XDG_DATA_HOME"] = root.file("data-home").string();
  GameFolders folders = GameFolders::Locate(exeDir(), Lookup);
  EXPECT_EQ(root.file(InstalledDataFolder()), folders.data);
  EXPECT_EQ(root.file("data-home/zeru"), folders.record);
  EXPECT_EQ("first record\r\n", root.read("data-home/zeru/my.dat"));

  // A later start keeps the player's record.
  root.write("data-home/zeru/my.dat", "the player's record\r\n");
  GameFolders::Locate(exeDir(), Lookup);
  EXPECT_EQ("the player's record\r\n", root.read("data-home/zeru/my.dat"));
}

// A record kept in a dotfiles folder not yet checked out: the link stays and the first record is
// saved at its target; a link into a folder that does not exist is told, naming both.
TEST_F(InstalledGame, ARecordLinkToAFileNotThereYetGetsTheFirstRecordAtItsTarget) {
  variables["XDG_DATA_HOME"] = root.file("data-home").string();
  std::filesystem::create_directories(root.file("data-home/zeru"));
  std::filesystem::create_directories(root.file("dotfiles"));
  std::filesystem::create_symlink("../../dotfiles/my.dat", root.file("data-home/zeru/my.dat"));
  GameFolders folders = GameFolders::Locate(exeDir(), Lookup);
  EXPECT_FALSE(folders.recordFolderError.has_value());
  EXPECT_TRUE(std::filesystem::is_symlink(root.file("data-home/zeru/my.dat")));
  EXPECT_EQ("first record\r\n", root.read("dotfiles/my.dat"));

  std::filesystem::remove_all(root.file("dotfiles"));
  folders = GameFolders::Locate(exeDir(), Lookup);
  ASSERT_TRUE(folders.recordFolderError.has_value());
  EXPECT_EQ(Sjis("ファイルに書き込めません: ") + root.file("data-home/zeru/my.dat").string() + " -> " +
                std::filesystem::canonical(root.path()).string() +
                "/dotfiles/my.dat (No such file or directory)",
            folders.recordFolderError->what());
  EXPECT_TRUE(std::filesystem::is_symlink(root.file("data-home/zeru/my.dat")));
}

TEST_F(InstalledGame, WithoutAnAbsoluteXdgDataHomeTheRecordGoesBelowHome) {
  for (const char* unusable : {"", "relative/data"}) {
    SCOPED_TRACE(unusable);
    variables["XDG_DATA_HOME"] = unusable;
    EXPECT_EQ(root.file("home/.local/share/zeru"), GameFolders::Locate(exeDir(), Lookup).record);
  }
  EXPECT_TRUE(root.exists("home/.local/share/zeru/my.dat"));
}

// Installed under ~/.local, the data and the player's record share ~/.local/share/zeru.
TEST_F(InstalledGame, ARecordFolderThatIsTheDataFolderStillKeepsTheRecordApartFromTheShippedOne) {
  const std::filesystem::path data = root.file(InstalledDataFolder());
  if (data.filename() != "zeru") GTEST_SKIP() << "this build's data folder is not named zeru: " << data;
  variables["XDG_DATA_HOME"] = data.parent_path().string();
  FakeRules<> rules(GameFolders::Locate(exeDir(), Lookup));
  EXPECT_EQ(root.file(InstalledDataFolder("my.dat")), rules.game.path_of("\\dat\\my.dat"));
  EXPECT_EQ(root.file(InstalledDataFolder("dat/name.dat")), rules.game.path_of("\\dat\\name.dat"));
  EXPECT_EQ("first record\r\n", root.read(InstalledDataFolder("my.dat")));
}

TEST_F(InstalledGame, WithNoInstalledDataTheExecutablesFolderStaysAsToday) {
  std::filesystem::remove_all(root.file(InstalledDataFolder()));
  GameFolders folders = GameFolders::Locate(exeDir(), Lookup);
  EXPECT_EQ(exeDir(), folders.data);
  EXPECT_EQ(exeDir(), folders.record);
}

std::filesystem::path passwordHomeForTests;
std::filesystem::path FakePasswordHome() { return passwordHomeForTests; }

TEST_F(InstalledGame, WithoutHomeTheHomeFolderComesFromThePasswordDatabase) {
  passwordHomeForTests = root.file("from-passwd");
  for (const char* home : {"", "relative/home"}) {
    SCOPED_TRACE(home);
    variables = {{"HOME", home}};
    if (home[0] == '\0') variables.clear();
    GameFolders folders = GameFolders::Locate(exeDir(), Lookup, FakePasswordHome);
    EXPECT_EQ(root.file(InstalledDataFolder()), folders.data);
    EXPECT_EQ(root.file("from-passwd/.local/share/zeru"), folders.record);
    EXPECT_FALSE(folders.recordFolderError.has_value());
  }
  EXPECT_EQ("first record\r\n", root.read("from-passwd/.local/share/zeru/my.dat"));
}

TEST(PasswordDatabase, GivesTheHomeOfTheUserRunningTheGame) {
  const struct passwd* entry = ::getpwuid(::getuid());
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(std::filesystem::path(entry->pw_dir), PasswordDatabaseHome());
}

TEST(ExecutableFolderTest, IsTheFolderOfTheRunningProgramAsBytes) {
  char link[4096];
  ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
  ASSERT_GT(length, 0);
  EXPECT_EQ(std::filesystem::path(std::string(link, static_cast<size_t>(length))).parent_path(),
            ExecutableFolder());
}

// The first record is saved, not copied, so it is as private as the player's umask says.
TEST_F(InstalledGame, TheCopiedFirstRecordGetsTheUmasksPermissions) {
  ASSERT_EQ(0, ::chmod(root.file(InstalledDataFolder("dat/my.dat")).c_str(), 0644));
  variables["XDG_DATA_HOME"] = root.file("data-home").string();
  mode_t before = ::umask(077);
  GameFolders::Locate(exeDir(), Lookup);
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(0, ::stat(root.file("data-home/zeru/my.dat").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
  EXPECT_EQ("first record\r\n", root.read("data-home/zeru/my.dat"));
}

// The record folder cannot be made (here a file stands where a folder should): the names and the
// first record are still read from the installed data, the player is told which folder and why,
// and a save fails with the same words rather than writing anywhere else.
TEST_F(InstalledGame, WithoutARecordFolderTheDataIsStillReadAndTheFolderNamed) {
  root.write("not-a-folder", "");
  variables["XDG_DATA_HOME"] = root.file("not-a-folder").string();
  root.write(InstalledDataFolder("dat/my.dat"), "first\r\n5\r\n");
  for (const char* list : {"item.dat", "nakama.dat", "reaitem.dat", "name.dat"})
    root.write(InstalledDataFolder("dat/") + list, std::string(list) + "\r\n");
  GameFolders folders = GameFolders::Locate(exeDir(), Lookup);
  const std::string expected = Sjis("記録を保存するフォルダを作れません: ") +
                               root.file("not-a-folder/zeru").string() + " (Not a directory)";
  ASSERT_TRUE(folders.recordFolderError.has_value());
  EXPECT_EQ(expected, folders.recordFolderError->what());

  FakeRules<> rig(folders);
  rig.game.load_dat();
  EXPECT_EQ("first", rig.state.my.hi_name);
  EXPECT_EQ(5, rig.state.my.gold);
  EXPECT_EQ("item.dat", rig.state.item_list[0]);
  EXPECT_EQ("name.dat", rig.state.name_list[0]);
  EXPECT_EQ(std::vector<std::string>{"error " + expected}, rig.view.log);
  try {
    rig.game.save_dat();
    FAIL() << "saved without a record folder";
  } catch (const GameError& error) {
    EXPECT_EQ(expected, error.what());
  }
  EXPECT_EQ("first\r\n5\r\n", root.read(InstalledDataFolder("dat/my.dat")));
}

// A copy of the game in a folder named in Shift-JIS bytes (as unzipping an archive made on
// Windows leaves it) reads and saves there, by the folder's own bytes.
TEST(ForeignFolderName, ACopyInAShiftJisFolderReadsAndSavesThere) {
  ExeFolder root;
  const std::filesystem::path exeDir = root.path() / std::string("\x83\x51\x81\x5B\x83\x80\x1B[31m");
  std::filesystem::create_directories(exeDir / "dat");
  GameFolders folders = GameFolders::Locate(exeDir, Lookup);
  ASSERT_EQ(exeDir, folders.data);
  ASSERT_EQ(exeDir, folders.record);
  for (const char* file :
       {"dat/my.dat", "dat/item.dat", "dat/nakama.dat", "dat/reaitem.dat", "dat/name.dat"}) {
    std::ofstream(exeDir / file, std::ios::binary) << "hero\r\n";
  }
  FakeRules<> rig(folders);
  rig.game.load_dat();
  EXPECT_EQ("hero", rig.state.name_list[0]);
  rig.state.my.hi_name = "saved";
  rig.game.save_dat();
  std::ifstream saved(exeDir / "dat" / "my.dat", std::ios::binary);
  std::string line;
  std::getline(saved, line);
  EXPECT_EQ("saved\r", line);
  EXPECT_TRUE(std::filesystem::exists(exeDir / std::filesystem::u8path("結果.txt")));
}

TEST(GameFoldersPaths, RecordFilesAreNamedInTheRecordFolderAndTheRestInTheDataFolder) {
  GameState state;
  FakeView view;
  FakeSound sound{view.log};
  ScriptedRandom random;
  RecordingWaiter waiter;
  Game installed{state,  view,   &sound,
                 random, waiter, GameFolders("/usr/share/zeru", "/home/p/.local/share/zeru")};
  EXPECT_EQ("/home/p/.local/share/zeru/my.dat", installed.path_of("\\dat\\my.dat").string());
  EXPECT_EQ("/home/p/.local/share/zeru/結果.txt", installed.path_of("結果.txt").string());
  EXPECT_EQ("/usr/share/zeru/dat/name.dat", installed.path_of("\\dat\\name.dat").string());
  EXPECT_EQ("/usr/share/zeru/cg/title.bmp", installed.path_of("\\cg\\title.bmp").string());

  Game beside{state, view, &sound, random, waiter, "/games/zeru"};
  EXPECT_EQ("/games/zeru/dat/my.dat", beside.path_of("\\dat\\my.dat").string());
  EXPECT_EQ("/games/zeru/結果.txt", beside.path_of("結果.txt").string());
}

}  // namespace
