// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Where the game finds its data and keeps its record: beside itself when it runs from its own
// folder, else in the installed data folder and the player's own data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <string>

#include "game/game.h"
#include "support/exe_folder.h"
#include "support/fakes.h"

namespace {

std::map<std::string, std::string> variables;
const char* Lookup(const char* name) {
  auto it = variables.find(name);
  return it == variables.end() ? nullptr : it->second.c_str();
}

// A prefix as an install leaves it: bin/ with no dat/, and share/zeru/ with the first record.
class InstalledGame : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root.file("prefix/bin"));
    std::filesystem::create_directories(root.file("prefix/share/zeru/dat"));
    std::filesystem::create_directories(root.file("prefix/share/zeru/cg"));
    root.write("prefix/share/zeru/dat/my.dat", "first record\r\n");
    variables = {{"HOME", root.file("home").string()}};
  }
  std::filesystem::path exeDir() const { return root.file("prefix/bin"); }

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
  EXPECT_EQ(root.file("prefix/share/zeru"), folders.data);
  EXPECT_EQ(root.file("data-home/zeru"), folders.record);
  EXPECT_EQ("first record\r\n", root.read("data-home/zeru/my.dat"));

  // A later start keeps the player's record.
  root.write("data-home/zeru/my.dat", "the player's record\r\n");
  GameFolders::Locate(exeDir(), Lookup);
  EXPECT_EQ("the player's record\r\n", root.read("data-home/zeru/my.dat"));
}

TEST_F(InstalledGame, WithoutAnAbsoluteXdgDataHomeTheRecordGoesBelowHome) {
  for (const char* unusable : {"", "relative/data"}) {
    SCOPED_TRACE(unusable);
    variables["XDG_DATA_HOME"] = unusable;
    EXPECT_EQ(root.file("home/.local/share/zeru"), GameFolders::Locate(exeDir(), Lookup).record);
  }
  EXPECT_TRUE(root.exists("home/.local/share/zeru/my.dat"));
}

TEST_F(InstalledGame, WithNoInstalledDataTheExecutablesFolderStaysAsToday) {
  std::filesystem::remove_all(root.file("prefix/share"));
  GameFolders folders = GameFolders::Locate(exeDir(), Lookup);
  EXPECT_EQ(exeDir(), folders.data);
  EXPECT_EQ(exeDir(), folders.record);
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
