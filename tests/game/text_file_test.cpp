// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/as_another_user.h"
#include "common/case_label.h"
#include "game/cp932.h"
#include "game/game_error.h"
#include "support/exe_folder.h"
#include "support/file_size_limit.h"

namespace {

// A read: 'L' takes a line, 'N' a number (compared as its decimal text).
struct ReadCase {
  // The name shown for the case in test listings.
  const char* label;
  // The exact bytes written to the file that is read.
  std::string bytes;
  // The reads to perform, in order, one character per read.
  std::string reads;
  // One expected result per read, with numbers given as decimal text.
  std::vector<std::string> expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

// All the reads go to one reader, so each read starts where the one before it stopped. Numbers are
// turned into decimal text so that both kinds of result fit in one vector; for example, "LN" on
// "abc\r\n12\r\n" gives {"abc", "12"}.
std::vector<std::string> Perform(const std::filesystem::path& file, const std::string& reads) {
  TextFileReader reader(file);
  std::vector<std::string> results;
  for (char read : reads)
    results.push_back(read == 'L' ? reader.readLine() : std::to_string(reader.readNumber()));
  return results;
}

class TextFileReading : public testing::TestWithParam<ReadCase> {};

// Sorting makes the result independent of directory order. The tests compare it against a fixed
// list to prove that a save leaves no temporary file beside the record.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Every case writes its bytes into a fresh folder, so no case sees another case's file.
TEST_P(TextFileReading, ReadsLinesAndNumbers) {
  ExeFolder folder;
  folder.write("dat/case.dat", GetParam().bytes);
  EXPECT_EQ(GetParam().expected, Perform(folder.file("dat/case.dat"), GetParam().reads));
}

// A line of 1 MiB (1 << 20 bytes) shows that a long line is returned whole, both before a line
// break and at the end of the file.
const std::string kLongLine(1 << 20, 'x');

// Reads past the end give 0 for a number and "" for a line. In CrLf, the file "abc\r\n12\r\n" with
// reads LNNL gives "abc" and 12, then 0 and "". In RunCutAt32Bytes, the run is 30 zeros followed
// by 1234; the first 32 bytes end at "12", so the read gives 12 and the next read is 9. In
// Character26EndsTheFile, the byte 26 stops everything after it, so the 7 is never read.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileReading,
    testing::Values(
        ReadCase{"CrLf", "abc\r\n12\r\n", "LNNL", {"abc", "12", "0", ""}},
        ReadCase{"CrOnly", "abc\r12\r-3\r", "LNN", {"abc", "12", "-3"}},
        // A LF of its own also ends a line, so files edited on Linux read as lines.
        ReadCase{"LfOnly", "abc\n12\nname\n", "LNL", {"abc", "12", "name"}},
        ReadCase{"CrThenCr", "a\r\rb", "LLL", {"a", "", "b"}},
        ReadCase{"LfThenCr", "a\n\rb", "LLL", {"a", "", "b"}},
        ReadCase{"EmptyFile", "", "LNL", {"", "0", ""}},
        ReadCase{"Character26EndsTheFile",
                 std::string("abc\r\n5\r\n\x1A"
                             "7\r\nz\r\n"),
                 "LNNL",
                 {"abc", "5", "0", ""}},
        ReadCase{"Character26InsideALine",
                 std::string("ab\x1A"
                             "cd\r\n"),
                 "LL",
                 {"ab", ""}},
        ReadCase{
            "NumberSkipsBlanksAndDropsTheRestOfItsLine", "  \t 42 trailing words\r\n7", "NN", {"42", "7"}},
        ReadCase{"NumberSkipsEmptyLines", "\r\n\r\n  \r\n\n15\r\nnext\r\n", "NL", {"15", "next"}},
        ReadCase{"NumberThenLine", "12 abc\r\nname\r\n", "NL", {"12", "name"}},
        ReadCase{"NumberAtTheVeryEnd", "12", "NN", {"12", "0"}},
        ReadCase{"Signs",
                 "+5\r\n-0\r\n-2147483648\r\n2147483647\r\n007\r\n",
                 "NNNNN",
                 {"5", "0", "-2147483648", "2147483647", "7"}},
        // Only the first 32 bytes of a run are the number; the rest of the line is dropped.
        ReadCase{"RunCutAt32Bytes", "0000000000000000000000000000001234\r\n9\r\n", "NN", {"12", "9"}},
        ReadCase{"InvalidCodePage932ReadAsBytes", "\x80\xFF\x82\r\nnext\r\n", "LL", {"\x80\xFF\x82", "next"}},
        ReadCase{"FirstByteBeforeCr", "\x82\r\n1\r\n", "LN", {"\x82", "1"}},
        ReadCase{"VeryLongLine", kLongLine + "\r\n5\r\n" + kLongLine, "LNL", {kLongLine, "5", kLongLine}}),
    CaseLabel());

// Each parameter is a line that must be refused when read as a number.
class NotANumber : public testing::TestWithParam<const char*> {};

// A valid 7 is read first, so the failure falls on the second line. This checks that the error's
// about text names the file together with that line.
TEST_P(NotANumber, IsAnInputError) {
  ExeFolder folder;
  folder.write("dat/case.dat", std::string("7\r\n") + GetParam() + "\r\n");
  TextFileReader reader(folder.file("dat/case.dat"));
  EXPECT_EQ(7, reader.readNumber());
  try {
    reader.readNumber();
    FAIL() << "no error for " << GetParam();
  } catch (const GameError& error) {
    EXPECT_EQ(Sjis("入力値が数値ではありません"), error.what());
    EXPECT_EQ(folder.file("dat/case.dat").string() + Sjis(" の2行目"), error.aboutIn(Catalogue::Japanese()));
  }
}

// Numbers beyond 32 bits are refused rather than wrapped.
INSTANTIATE_TEST_SUITE_P(Tokens, NotANumber,
                         testing::Values("abc", "12a", "1.5", "-", "+", "+-1", "0x10", "$10", "1,000",
                                         "2147483648", "-2147483649", "99999999999999999999", "１２"));

// Covers a missing file in a folder that exists and a file in a folder that does not exist. Both
// must raise FileNotFound, with the full path as the about text.
TEST(TextFileReader, MissingFileIsFileNotFound) {
  ExeFolder folder;
  for (const char* name : {"dat/none.dat", "nowhere/none.dat"}) {
    try {
      TextFileReader reader(folder.file(name));
      FAIL() << name;
    } catch (const FileNotFound& error) {
      EXPECT_EQ(Sjis("ﾌｧｲﾙが見つかりません"), error.what());
      EXPECT_EQ(folder.file(name).string(), error.aboutIn(Catalogue::Japanese()));
    }
  }
}

// A folder standing where the file should be must raise an error whose message contains that path.
TEST(TextFileReader, FolderInPlaceOfTheFileIsAnErrorNamingIt) {
  ExeFolder folder;
  try {
    TextFileReader reader(folder.file("dat"));
    FAIL();
  } catch (const GameError& error) {
    EXPECT_NE(std::string::npos, std::string(error.what()).find(folder.file("dat").string()));
  }
}

// Strings, numbers, an empty line and the largest 32-bit value each end with CR LF. The text goes
// through Sjis, so the expected bytes are code page 932.
TEST(TextFileWriter, EndsEveryLineWithCrLf) {
  TextFileWriter writer;
  writer.line(Sjis("？？？？"));
  writer.line(-12);
  writer.line("");
  writer.line(2147483647);
  EXPECT_EQ("\x81\x48\x81\x48\x81\x48\x81\x48\r\n-12\r\n\r\n2147483647\r\n", writer.bytes());
}

// The old contents are longer than the new ones, so any leftover tail would show that the file was
// overwritten in place instead of replaced. The listing proves that no temporary file is left.
TEST(TextFileWriter, ReplacesTheFileAndLeavesNoTemporaryFile) {
  ExeFolder folder;
  folder.write("dat/my.dat", "old contents that are longer than the new ones\r\n");
  TextFileWriter writer;
  writer.line("new");
  writer.save(folder.file("dat/my.dat"));
  EXPECT_EQ("new\r\n", folder.read("dat/my.dat"));
  EXPECT_EQ(std::vector<std::string>{"my.dat"}, Names(folder.file("dat")));
}

// The replacement must carry the old file's mode 0640 and not a mode taken from the umask.
TEST(TextFileWriter, KeepsThePermissionsOfTheFileItReplaces) {
  ExeFolder folder;
  folder.write("dat/my.dat", "old\r\n");
  ASSERT_EQ(0, ::chmod(folder.file("dat/my.dat").c_str(), 0640));
  TextFileWriter writer;
  writer.line("new");
  writer.save(folder.file("dat/my.dat"));
  struct stat info {};
  ASSERT_EQ(0, ::stat(folder.file("dat/my.dat").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 07777);
}

// FileSizeLimit(2) makes any write past 2 bytes fail with EFBIG. The limit is lifted when tiny
// leaves the try block, before the old file is read back.
TEST(TextFileWriter, FailedWriteLeavesTheOldFileIntact) {
  ExeFolder folder;
  folder.write("dat/my.dat", "old\r\n");
  TextFileWriter writer;
  writer.line("new and longer");
  std::string message;
  try {
    FileSizeLimit tiny(2);
    writer.save(folder.file("dat/my.dat"));
  } catch (const GameError& error) {
    message = error.what();
  }
  // The message names the file the player knows, not the temporary one.
  EXPECT_EQ(Sjis("ファイルに書き込めません: ") + folder.file("dat/my.dat").string() + " (File too large)",
            message);
  EXPECT_EQ("old\r\n", folder.read("dat/my.dat"));
  EXPECT_EQ(std::vector<std::string>{"my.dat"}, Names(folder.file("dat")));
}

// Both temporary names have the form "<record>.tmp.<eight hex digits>". The one this process holds
// an exclusive flock on stands for a save that is still running and must survive; the unlocked one
// must be removed, and name.dat must stay as it is.
TEST(TextFileWriter, RemovesLeftoversOfInterruptedSavesButNotOneBeingWritten) {
  ExeFolder folder;
  folder.write("dat/my.dat.tmp.0badf00d", "left by a save that was killed\r\n");
  folder.write("dat/my.dat.tmp.12345678", "being written by another copy\r\n");
  folder.write("dat/name.dat", "not ours\r\n");
  int busy = ::open(folder.file("dat/my.dat.tmp.12345678").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(0, ::flock(busy, LOCK_EX));
  TextFileWriter writer;
  writer.line("new");
  writer.save(folder.file("dat/my.dat"));
  ::close(busy);
  EXPECT_EQ((std::vector<std::string>{"my.dat", "my.dat.tmp.12345678", "name.dat"}),
            Names(folder.file("dat")));
  EXPECT_EQ("new\r\n", folder.read("dat/my.dat"));
}

// Two copies of the game saving at once, each killed at a random moment: the record is always
// one whole record of one of them, never empty or mixed.
TEST(TextFileWriter, TwoSaversKilledAtRandomNeverLeaveAPartialRecord) {
  // first is 19 lines and second is 7 lines of 40 to 46 bytes, so the two records differ in both
  // length and content.
  ExeFolder folder;
  TextFileWriter first, second;
  for (int i = 0; i < 19; ++i) first.line("first copy " + std::to_string(i));
  for (int i = 0; i < 7; ++i) second.line(std::string(40 + i, 'b'));
  // The record starts out as a whole record, so it is valid even in a round where neither save
  // finishes.
  first.save(folder.file("dat/my.dat"));
  std::mt19937 random(12345);
  for (int round = 0; round < 150; ++round) {
    pid_t savers[2];
    for (int which = 0; which < 2; ++which) {
      // Each child saves over and over until it is killed and leaves with code 3 if a save throws.
      // That way a child that ends only by a signal shows that every one of its saves succeeded.
      savers[which] = ::fork();
      ASSERT_GE(savers[which], 0);
      if (savers[which] == 0) {
        const TextFileWriter& mine = which == 0 ? first : second;
        for (;;) {
          try {
            mine.save(folder.file("dat/my.dat"));
          } catch (...) {
            ::_exit(3);
          }
        }
      }
    }
    // The first pass kills one saver, chosen at random, after a delay of up to 8 ms. The second
    // pass, with -1, sends SIGKILL to both savers.
    for (int which : {static_cast<int>(random() % 2), -1}) {
      ::usleep(static_cast<useconds_t>(random() % 8000));
      for (int i = 0; i < 2; ++i)
        if (which < 0 || which == i) ::kill(savers[i], SIGKILL);
    }
    for (pid_t saver : savers) {
      int status = 0;
      ASSERT_EQ(saver, ::waitpid(saver, &status, 0));
      // An exit instead of a signal means that a save threw in the child.
      ASSERT_TRUE(WIFSIGNALED(status)) << "a saver failed in round " << round;
    }
    std::string record = folder.read("dat/my.dat");
    // The record must be one writer's complete bytes, never empty and never a mix of the two.
    ASSERT_TRUE(record == first.bytes() || record == second.bytes()) << "round " << round << ": " << record;
  }
  // A final save by the parent must clear the leftovers of the killed children, so that only
  // my.dat remains.
  first.save(folder.file("dat/my.dat"));
  EXPECT_EQ(std::vector<std::string>{"my.dat"}, Names(folder.file("dat")));
}

// Files beside the record that are not leftovers of our own saves: a save never touches them,
// whatever their name, mode or kind.
enum class Kind { plain, modeZero, hardLinked, otherOwner, symlinkToAFile, fifo, folder };

struct UserFileCase {
  const char* what;
  const char* name;  // beside dat/my.dat, or beside 結果.txt when it starts with 結果
  Kind kind;
};

void PrintTo(const UserFileCase& c, std::ostream* os) { *os << c.what; }

class UserFilesBesideTheRecord : public testing::TestWithParam<UserFileCase> {};

TEST_P(UserFilesBesideTheRecord, SurviveASave) {
  const UserFileCase& c = GetParam();
  ExeFolder folder;
  // A name that starts with 結果 sits in the folder's top level next to 結果.txt, and every other name
  // goes in dat/.
  const std::string relative =
      std::string(c.name).starts_with("結果") ? c.name : std::string("dat/") + c.name;
  const std::filesystem::path file = folder.file(relative);
  folder.write("dat/mine.txt", "the player's own file\r\n");
  switch (c.kind) {
    case Kind::plain:
    case Kind::modeZero:
    case Kind::otherOwner:
      folder.write(relative, "the player's own file\r\n");
      if (c.kind == Kind::modeZero) {
        ASSERT_EQ(0, ::chmod(file.c_str(), 0));
      }
      // Giving the file to the next user id works only with privilege; without it the case is
      // skipped and not failed.
      if (c.kind == Kind::otherOwner && ::lchown(file.c_str(), ::geteuid() + 1, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "cannot give a file to another user here";
      break;
    case Kind::hardLinked:
      ASSERT_EQ(0, ::link(folder.file("dat/mine.txt").c_str(), file.c_str()));
      break;
    case Kind::symlinkToAFile:
      // A relative link, so it resolves to dat/mine.txt.
      std::filesystem::create_symlink("mine.txt", file);
      break;
    case Kind::fifo:
      ASSERT_EQ(0, ::mkfifo(file.c_str(), 0600));
      break;
    case Kind::folder:
      std::filesystem::create_directory(file);
      break;
  }
  // A FIFO opened for its lock would hold the save forever: the test ends itself past a deadline.
  ::alarm(10);
  TextFileWriter record;
  record.line("new");
  record.save(folder.file("dat/my.dat"));
  // The second save exercises names beside 結果.txt, and it saves the same writer again.
  record.save(folder.file("結果.txt"));
  ::alarm(0);
  struct stat after {};
  ASSERT_EQ(0, ::lstat(file.c_str(), &after)) << c.name << " was removed";
  // A FIFO, a folder or a mode-zero file has no contents that can be read back, so for these only
  // the fact that the file still exists is checked.
  if (c.kind != Kind::fifo && c.kind != Kind::folder && c.kind != Kind::modeZero) {
    EXPECT_EQ("the player's own file\r\n", folder.read(relative));
  }
  EXPECT_EQ("the player's own file\r\n", folder.read("dat/mine.txt"));
  EXPECT_EQ("new\r\n", folder.read("dat/my.dat"));
}

// Only a name of the form ".tmp." followed by exactly eight lowercase hex digits, being a plain
// file of the right kind, is one of our leftovers. These cases vary the name or the kind of file
// next to that form, and each one must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserFilesBesideTheRecord,
    testing::Values(UserFileCase{"BareTmp", "my.dat.tmp", Kind::plain},
                    UserFileCase{"TmpBackup", "my.dat.tmp.backup", Kind::plain},
                    UserFileCase{"Tmpl", "my.dat.tmpl", Kind::plain},
                    UserFileCase{"ResultTmpfile", "結果.txt.tmpfile", Kind::plain},
                    UserFileCase{"ModeZeroBareTmp", "my.dat.tmp", Kind::modeZero},
                    UserFileCase{"UpperCaseDigits", "my.dat.tmp.0BADF00D", Kind::plain},
                    UserFileCase{"SevenDigits", "my.dat.tmp.0badf00", Kind::plain},
                    UserFileCase{"NineDigits", "my.dat.tmp.0badf00d0", Kind::plain},
                    UserFileCase{"DigitsThenMore", "my.dat.tmp.0badf00d.txt", Kind::plain},
                    UserFileCase{"OurFormHardLinkedToAPlayersFile", "my.dat.tmp.00000000", Kind::hardLinked},
                    UserFileCase{"OurFormOwnedBySomeoneElse", "my.dat.tmp.0badf00d", Kind::otherOwner},
                    UserFileCase{"OurFormAsALink", "my.dat.tmp.0badf00d", Kind::symlinkToAFile},
                    UserFileCase{"OurFormAsAFifo", "my.dat.tmp.0badf00d", Kind::fifo},
                    UserFileCase{"OurFormAsAFolder", "my.dat.tmp.0badf00d", Kind::folder}),
    [](const testing::TestParamInfo<UserFileCase>& info) { return std::string(info.param.what); });

// Saving through a link writes the link's target; in the target's folder only our own leftovers
// of the target's name go, and nothing of the player's.
TEST(TextFileWriter, ThroughALinkOnlyOurLeftoversInTheTargetsFolderAreRemoved) {
  // After the save, real.dat.tmp.0badf00d is gone but my.dat.tmp.0badf00d stays: that one is named
  // after the link, not after its target.
  ExeFolder folder;
  std::filesystem::create_directory(folder.file("elsewhere"));
  folder.write("elsewhere/real.dat", "old\r\n");
  for (const char* name :
       {"real.dat.tmp", "real.dat.tmp.backup", "real.dat.tmpl", "my.dat.tmp.0badf00d", "notes.tmp"})
    folder.write(std::string("elsewhere/") + name, "the player's\r\n");
  folder.write("elsewhere/real.dat.tmp.0badf00d", "left by a save that was killed\r\n");
  std::filesystem::create_symlink("../elsewhere/real.dat", folder.file("dat/my.dat"));
  TextFileWriter writer;
  writer.line("new");
  writer.save(folder.file("dat/my.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("dat/my.dat")));
  EXPECT_EQ("new\r\n", folder.read("elsewhere/real.dat"));
  EXPECT_EQ((std::vector<std::string>{"my.dat.tmp.0badf00d", "notes.tmp", "real.dat", "real.dat.tmp",
                                      "real.dat.tmp.backup", "real.dat.tmpl"}),
            Names(folder.file("elsewhere")));
}

// Runs the save in a child process as another user (when run as root), so that folder
// permissions hold; returns the error message, empty on success.
std::string SaveAsAnotherUser(const TextFileWriter& writer, const std::filesystem::path& file) {
  // The save runs inside the callable, so any GameError is turned into its message there and an
  // empty string stands for success.
  return AsAnotherUser([&]() -> std::string {
    try {
      writer.save(file);
    } catch (const GameError& error) {
      return error.what();
    }
    return {};
  });
}

// A score file shared by several players: the folder is not theirs to write, the record is.
class SharedRecord : public testing::Test {
 protected:
  // With dat at 0555 and my.dat at 0666, another user can write the record but cannot create a
  // file in dat, so no temporary file can be made beside the record.
  void SetUp() override {
    folder.write("dat/my.dat", "old record, longer than the new one\r\n");
    ASSERT_EQ(0, ::chmod(folder.path().c_str(), 0755));
    ASSERT_EQ(0, ::chmod(folder.file("dat/my.dat").c_str(), 0666));
    ASSERT_EQ(0, ::chmod(folder.file("dat").c_str(), 0555));
  }
  // dat gets its write permission back, because entries cannot be removed from a folder without
  // it.
  void TearDown() override { ::chmod(folder.file("dat").c_str(), 0755); }

  ExeFolder folder;
};

// Since no temporary file can be made, the save must write into the existing record. The listing
// shows that nothing else was created.
TEST_F(SharedRecord, AWritableRecordInAFolderThatIsNotIsWrittenInPlace) {
  TextFileWriter writer;
  writer.line("new");
  EXPECT_EQ("", SaveAsAnotherUser(writer, folder.file("dat/my.dat")));
  EXPECT_EQ("new\r\n", folder.read("dat/my.dat"));
  EXPECT_EQ(std::vector<std::string>{"my.dat"}, Names(folder.file("dat")));
}

// A file that does not exist yet cannot be written in place, so the save fails with the target's
// name and the system's permission text.
TEST_F(SharedRecord, ANewFileThereFailsNamingIt) {
  TextFileWriter writer;
  writer.line("new");
  EXPECT_EQ(
      Sjis("ファイルに書き込めません: ") + folder.file("dat/other.dat").string() + " (Permission denied)",
      SaveAsAnotherUser(writer, folder.file("dat/other.dat")));
}

// With umask 077 a new file gets 0600. The old umask is restored before the checks, so a failed
// check cannot leave the umask changed.
TEST(TextFileWriter, ANewFileGetsThePermissionsOfTheUmask) {
  ExeFolder folder;
  mode_t before = ::umask(077);
  TextFileWriter writer;
  writer.line("new");
  writer.save(folder.file("結果.txt"));
  ::umask(before);
  struct stat info {};
  ASSERT_EQ(0, ::stat(folder.file("結果.txt").c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 07777);
}

// Nothing writes these FIFOs: a reader or saver that waited on one would never return, so each
// test ends itself (SIGALRM) past a deadline.
TEST(TextFileReader, AFifoIsRefusedAtOnceNamingIt) {
  // If opening the FIFO blocks, the alarm ends the test process after 10 seconds.
  ExeFolder folder;
  ASSERT_EQ(0, ::mkfifo(folder.file("dat/name.dat").c_str(), 0600));
  ::alarm(10);
  try {
    TextFileReader reader(folder.file("dat/name.dat"));
    ADD_FAILURE() << "a FIFO was read";
  } catch (const GameError& error) {
    EXPECT_EQ(
        Sjis("ファイルを読み込めません: ") + folder.file("dat/name.dat").string() + " (not a regular file)",
        error.what());
  }
  ::alarm(0);
}

// The save must refuse the FIFO rather than wait on it or replace it, and afterwards my.dat must
// still be a FIFO.
TEST(TextFileWriter, AFifoInPlaceOfTheRecordIsRefusedAndKept) {
  ExeFolder folder;
  ASSERT_EQ(0, ::mkfifo(folder.file("dat/my.dat").c_str(), 0600));
  TextFileWriter writer;
  writer.line("new");
  ::alarm(10);
  try {
    writer.save(folder.file("dat/my.dat"));
    ADD_FAILURE() << "saved over a FIFO";
  } catch (const GameError& error) {
    EXPECT_EQ(
        Sjis("ファイルに書き込めません: ") + folder.file("dat/my.dat").string() + " (not a regular file)",
        error.what());
  }
  ::alarm(0);
  EXPECT_TRUE(std::filesystem::is_fifo(folder.file("dat/my.dat")));
}

// truncate makes a sparse file of 16 MiB plus 1 byte (16777217 bytes), one byte past the 16777216
// named in the message.
TEST(TextFileReader, AFileOfMoreThan16MiBIsRefusedUnread) {
  ExeFolder folder;
  folder.write("dat/name.dat", "");
  ASSERT_EQ(0, ::truncate(folder.file("dat/name.dat").c_str(), (off_t{16} << 20) + 1));
  try {
    TextFileReader reader(folder.file("dat/name.dat"));
    ADD_FAILURE() << "read a file of 16 MiB and a byte";
  } catch (const GameError& error) {
    EXPECT_EQ(Sjis("ファイルを読み込めません: ") + folder.file("dat/name.dat").string() +
                  " (larger than 16777216 bytes)",
              error.what());
  }
}

// The save must fail without creating the missing folder.
TEST(TextFileWriter, MissingFolderIsAnError) {
  ExeFolder folder;
  TextFileWriter writer;
  writer.line("new");
  EXPECT_THROW(writer.save(folder.file("gone/my.dat")), GameError);
  EXPECT_FALSE(folder.exists("gone"));
}

}  // namespace
