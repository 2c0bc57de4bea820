// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "common/case_label.h"
#include "exe_rig.h"
#include "game/game_error.h"
#include "support/file_size_limit.h"

namespace {

// Every stored value distinct, with both 32-bit limits and a code page 932 name.
void DistinctRecord(tmy& my) {
  // Every stored value differs, so a field written or read in the wrong place shows up as a wrong
  // number.
  my.hi_name = Sjis("ゆうしゃ ｱﾙ");
  my.gold = 2;
  my.lv = 3;
  my.reserve1 = -4;
  my.reserve2 = 5;
  my.max_hp = 6;
  my.max_mp = 7;
  my.hp = 8;
  my.mp = 9;
  my.str_pt = 10;
  my.int_pt = 11;
  my.vit_pt = 12;
  my.adx_pt = 13;
  my.item_cnt = 14;
  // map_no repeats 2 instead of 15 because it picks an entry of name_list; the save test fills
  // name_list[2] for the result file's stage name.
  my.map_no = 2;
  my.exp_pt = 16;
  my.reaitem_cnt = INT_MIN;
  my.hi_score = INT_MAX;
  my.nakama_cnt = 19;
  // days_left is set to show that it is neither written nor read back.
  my.days_left = 20;
}

// Builds count CR LF lines prefix0, prefix1 and so on, so an entry's text tells which line it came
// from.
std::string Numbered(const std::string& prefix, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += prefix + std::to_string(i) + "\r\n";
  return bytes;
}

TEST(SaveDat, WritesTheRecordAndTheResultByteForByte) {
  ExeRig rig;
  DistinctRecord(rig.state.my);
  rig.state.name_list[2] = Sjis("みどりの森");
  // The result file's last line is this label's text, so the fake view must hold it before the
  // save.
  rig.view.setText(Control::score_l, Sjis("ＳＣＯＲＥ：12345"));
  rig.game.save_dat();

  // Nineteen lines in field order from hi_name to nakama_cnt; days_left is left out, and both
  // 32-bit limits are written as full decimals.
  EXPECT_EQ(CrLfLines({Sjis("ゆうしゃ ｱﾙ"), "2", "3", "-4", "5", "6", "7", "8", "9", "10", "11", "12", "13",
                       "14", "2", "16", "-2147483648", "2147483647", "19"}),
            rig.folder.read("dat/my.dat"));
  // The result file is built from the record's values and name_list[map_no], with the score
  // label's text last; reaitem_cnt's INT_MIN shows the value is not clamped.
  EXPECT_EQ(CrLfLines({Sjis("■ヨルネピアデータ"), Sjis("名前：ゆうしゃ ｱﾙさん"), "LV:3 MAXHP:6 MAXMP:7",
                       "STR:10 INT:11 VIT:12 ADX:13", Sjis("ITEM:14 レア:-2147483648"),
                       Sjis("GOLD:2G 仲間:19人 STAGE:みどりの森のほこら"), Sjis("ＳＣＯＲＥ：12345")}),
            rig.folder.read("結果.txt"));
}

TEST(SaveDat, RecordReadsBackToTheSameNineteenValues) {
  ExeRig rig;
  rig.writeNameLists();
  DistinctRecord(rig.state.my);
  rig.game.save_dat();

  ExeRig reader;
  reader.writeNameLists();
  // Only the record is copied; the reader's name lists are its own empty files, so every checked
  // value must come from my.dat.
  std::filesystem::copy_file(rig.folder.file("dat/my.dat"), reader.folder.file("dat/my.dat"));
  reader.game.load_dat();
  EXPECT_EQ(rig.state.my.hi_name, reader.state.my.hi_name);
  // Walks the 18 numeric fields that the record stores through pointers to members.
  for (int32_t tmy::*field :
       {&tmy::gold, &tmy::lv, &tmy::reserve1, &tmy::reserve2, &tmy::max_hp, &tmy::max_mp, &tmy::hp, &tmy::mp,
        &tmy::str_pt, &tmy::int_pt, &tmy::vit_pt, &tmy::adx_pt, &tmy::item_cnt, &tmy::map_no, &tmy::exp_pt,
        &tmy::reaitem_cnt, &tmy::hi_score, &tmy::nakama_cnt}) {
    EXPECT_EQ(rig.state.my.*field, reader.state.my.*field);
  }
  EXPECT_EQ(0, reader.state.my.days_left);  // not stored
}

// An empty file overwrites the values DistinctRecord put in: the name becomes empty and each
// number zero.
TEST(LoadDat, EmptyRecordFileReadsAsEmptyNameAndZeros) {
  ExeRig rig;
  rig.writeNameLists();
  rig.folder.write("dat/my.dat", "");
  DistinctRecord(rig.state.my);
  rig.game.load_dat();
  EXPECT_EQ("", rig.state.my.hi_name);
  for (int32_t value : {rig.state.my.gold, rig.state.my.lv, rig.state.my.reserve1, rig.state.my.hp,
                        rig.state.my.hi_score, rig.state.my.nakama_cnt}) {
    EXPECT_EQ(0, value);
  }
}

// Blank lines are skipped before a number, so lv takes the 4 from line four and each later field
// takes the next line; hi_score gets 19 and nakama_cnt, with no line left, stays 0.
TEST(LoadDat, EmptyLineThreeShiftsTheValuesUp) {
  ExeRig rig;
  rig.writeNameLists();
  rig.folder.write("dat/my.dat", CrLfLines({"name", "100", "", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                            "13", "14", "15", "16", "17", "18", "19"}));
  rig.game.load_dat();
  const tmy& my = rig.state.my;
  EXPECT_EQ(100, my.gold);
  EXPECT_EQ(4, my.lv);
  EXPECT_EQ(5, my.reserve1);
  EXPECT_EQ(18, my.reaitem_cnt);
  EXPECT_EQ(19, my.hi_score);
  EXPECT_EQ(0, my.nakama_cnt);
}

// name.dat has 10 lines, so entries 10 up to kNameListSize are emptied; item.dat has 300 and only
// the first 256 are kept, ending at item255; an empty line in nakama.dat takes an entry of its own
// instead of being skipped.
TEST(LoadDat, NameListsTakeOneLinePerEntryUpTo256) {
  ExeRig rig;
  rig.folder.write("dat/my.dat", "");
  rig.folder.write("dat/name.dat", Numbered("map", 10));
  rig.folder.write("dat/item.dat", Numbered("item", 300));
  rig.folder.write("dat/nakama.dat", "a\r\n\r\nc\r\n");
  rig.folder.write("dat/reaitem.dat", "");
  // A stale entry past the lines read shows the list is cleared before it loads, not just
  // overwritten where lines exist.
  rig.state.name_list[200] = "stale";
  rig.game.load_dat();

  EXPECT_EQ("map0", rig.state.name_list[0]);
  EXPECT_EQ("map9", rig.state.name_list[9]);
  for (int i = 10; i < kNameListSize; ++i) EXPECT_EQ("", rig.state.name_list[i]) << i;
  EXPECT_EQ("item255", rig.state.item_list[255]);
  EXPECT_EQ("", rig.state.nakama_list[1]);
  EXPECT_EQ("c", rig.state.nakama_list[2]);
}

// The game's own start-up with no record, kept: the box's text is the game's, the file is named
// under it, and no name list is read.
TEST(LoadDat, MissingRecordFileIsFileNotFoundAndReadsNoList) {
  ExeRig rig;
  // item.dat exists, so an empty item_list afterwards shows the error stopped loading before the
  // lists.
  rig.folder.write("dat/item.dat", "sword\r\n");
  try {
    rig.game.load_dat();
    FAIL();
  } catch (const GameError& error) {
    EXPECT_EQ(Sjis("ﾌｧｲﾙが見つかりません"), error.what());
    // The file's path comes from aboutIn, separate from the message text that what() returns.
    EXPECT_EQ(rig.folder.file("dat/my.dat").string(), error.aboutIn(rig.game.language()));
  }
  EXPECT_EQ("", rig.state.item_list[0]);
  EXPECT_EQ("", rig.state.my.hi_name);
}

// The bad number is told with its file and line once the names have loaded; the values read
// before it stay.
TEST(LoadDat, BadNumberKeepsTheValuesReadBeforeIt) {
  ExeRig rig;
  rig.writeNameLists();
  rig.folder.write("dat/item.dat", "sword\r\n");
  rig.folder.write("dat/my.dat", CrLfLines({"hero", "100", "2", "x", "5"}));
  rig.game.load_dat();
  // Here load_dat does not throw: the error reaches the view's log once the lists have loaded,
  // naming the first failing line counted from 1.
  EXPECT_EQ(std::vector<std::string>{"error " + Sjis("入力値が数値ではありません") + " | " +
                                     rig.folder.file("dat/my.dat").string() + Sjis(" の4行目")},
            rig.view.log);
  EXPECT_EQ("hero", rig.state.my.hi_name);
  EXPECT_EQ(100, rig.state.my.gold);
  EXPECT_EQ(2, rig.state.my.lv);
  // The 5 after the bad line is never read, so reserve2 stays 0.
  EXPECT_EQ(0, rig.state.my.reserve2);
  EXPECT_EQ("sword", rig.state.item_list[0]);
}

// A damaged record takes nothing else with it: the names load, start-up goes on to the entry
// box and the title, and one box names the file (and for a bad number, the line).
struct DamagedRecordCase {
  const char* label;
  // Makes the damaged record at the given path, using the folder when it needs to write bytes
  // first.
  std::function<void(const ExeFolder& folder, const std::filesystem::path& record)> make;
  std::string before, after;  // the error box: these around the record's path
  std::string hi_name;        // what the record line will name
  // The gold expected after load: 7 only where the number was read before the failure.
  int32_t gold = 0;
};

void PrintTo(const DamagedRecordCase& c, std::ostream* os) { *os << c.label; }

class DamagedRecord : public testing::TestWithParam<DamagedRecordCase> {};

TEST_P(DamagedRecord, TakesNothingElseWithIt) {
  const DamagedRecordCase& c = GetParam();
  ExeRig rig;
  rig.folder.write("dat/item.dat", "sword\r\n");
  rig.folder.write("dat/nakama.dat", "friend\r\n");
  rig.folder.write("dat/reaitem.dat", "gem\r\n");
  rig.folder.write("dat/name.dat", "field\r\n");
  const std::filesystem::path record = rig.folder.file("dat/my.dat");
  c.make(rig.folder, record);
  // Nothing writes the FIFO: a start-up that waited on it would never return, so the test ends
  // itself (SIGALRM) past a deadline.
  ::alarm(10);
  rig.game.FormCreate();
  ::alarm(0);

  // The log must hold exactly the one error box and then the title picture, so start-up reports
  // the record once and goes on.
  EXPECT_EQ((std::vector<std::string>{"error " + c.before + record.string() + c.after, "picture title.bmp"}),
            rig.view.log);
  EXPECT_EQ("sword", rig.state.item_list[0]);
  EXPECT_EQ("friend", rig.state.nakama_list[0]);
  EXPECT_EQ("gem", rig.state.reaitem_list[0]);
  EXPECT_EQ("field", rig.state.name_list[0]);
  // Unreadable files give a placeholder name, while the bad-number cases keep the name read before
  // the failure.
  EXPECT_EQ(c.hi_name, rig.state.my.hi_name);
  EXPECT_EQ(c.gold, rig.state.my.gold);
  // No case reaches the hi_score line, so it stays 0 in all of them.
  EXPECT_EQ(0, rig.state.my.hi_score);
  EXPECT_EQ(0, rig.view.at(Control::entry_box).left);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRecord,
    testing::Values(DamagedRecordCase{.label = "a folder",
                                      .make =
                                          [](const ExeFolder&, const std::filesystem::path& record) {
                                            // A folder at the record's path fails to open, and the
                                            // message carries the system's reason.
                                            std::filesystem::create_directory(record);
                                          },
                                      .before = Sjis("ファイルを読み込めません: "),
                                      .after = " (Is a directory)",
                                      .hi_name = Sjis("？？？？")},
                    DamagedRecordCase{.label = "a FIFO",
                                      .make =
                                          [](const ExeFolder&, const std::filesystem::path& record) {
                                            ASSERT_EQ(0, ::mkfifo(record.c_str(), 0600));
                                          },
                                      .before = Sjis("ファイルを読み込めません: "),
                                      .after = " (not a regular file)",
                                      .hi_name = Sjis("？？？？")},
                    DamagedRecordCase{.label = "over 16 MiB",
                                      .make =
                                          [](const ExeFolder& folder, const std::filesystem::path& record) {
                                            folder.write("dat/my.dat", "hero\r\n7\r\n");
                                            // 16 << 20 is 16777216, so the file is one byte past
                                            // the limit the message names; its first lines still
                                            // read hero and 7, yet the case expects the
                                            // placeholder and gold 0, so nothing of an oversized
                                            // file is used.
                                            ASSERT_EQ(0, ::truncate(record.c_str(), (off_t{16} << 20) + 1));
                                          },
                                      .before = Sjis("ファイルを読み込めません: "),
                                      .after = " (larger than 16777216 bytes)",
                                      .hi_name = Sjis("？？？？")},
                    DamagedRecordCase{.label = "a bad number",
                                      .make =
                                          [](const ExeFolder& folder, const std::filesystem::path&) {
                                            folder.write("dat/my.dat", CrLfLines({"hero", "7", "x"}));
                                          },
                                      .before = Sjis("入力値が数値ではありません | "),
                                      .after = Sjis(" の3行目"),
                                      .hi_name = "hero",
                                      .gold = 7},
                    // Blank lines are skipped before a number; each kind of line end counts one line.
                    DamagedRecordCase{.label = "a bad number after blank lines of every ending",
                                      .make =
                                          [](const ExeFolder& folder, const std::filesystem::path&) {
                                            folder.write("dat/my.dat", "hero\r7\n\r\n \r\n12x\r\n");
                                          },
                                      .before = Sjis("入力値が数値ではありません | "),
                                      .after = Sjis(" の5行目"),
                                      .hi_name = "hero",
                                      .gold = 7},
                    DamagedRecordCase{.label = "a number too large for 32 bits",
                                      .make =
                                          [](const ExeFolder& folder, const std::filesystem::path&) {
                                            // 2147483648 is INT_MAX + 1, so it is refused like any
                                            // non-number and gold stays 0.
                                            folder.write("dat/my.dat", CrLfLines({"hero", "2147483648"}));
                                          },
                                      .before = Sjis("入力値が数値ではありません | "),
                                      .after = Sjis(" の2行目"),
                                      .hi_name = "hero"}),
    CaseLabel());

// nakama.dat is the missing list: item.dat loads, while reaitem.dat and name.dat, though present,
// stay unread, so the lists load item, nakama, reaitem, name and stop at the first failure.
TEST(LoadDat, MissingListStopsAtThatList) {
  ExeRig rig;
  rig.folder.write("dat/my.dat", "hero\r\n");
  rig.folder.write("dat/item.dat", "sword\r\n");
  rig.folder.write("dat/reaitem.dat", "gem\r\n");
  rig.folder.write("dat/name.dat", "field\r\n");
  EXPECT_THROW(rig.game.load_dat(), GameError);
  EXPECT_EQ("sword", rig.state.item_list[0]);
  EXPECT_EQ("", rig.state.reaitem_list[0]);
  EXPECT_EQ("", rig.state.name_list[0]);
}

// Names are typed into messages two bytes every 20 ms: one longer than 64 bytes is cut at load, at
// a whole character, and the first one cut is named once everything is loaded.
TEST(LoadDat, NamesLongerThan64BytesAreCutAtACharacterAndNamed) {
  ExeRig rig;
  const std::string fullWidth = Sjis("あ");
  std::string longName;
  // 1000 two-byte characters make 2000 bytes.
  for (int i = 0; i < 1000; ++i) longName += fullWidth;
  // The leading x shifts every pair by one, so byte 64 would split a character and the cut keeps
  // 63 bytes.
  const std::string oddStart = "x" + longName;  // 64 bytes would end in the middle of a character
  rig.folder.write("dat/my.dat", CrLfLines({longName, "7"}));
  rig.folder.write("dat/item.dat", CrLfLines({"sword", oddStart}));
  rig.folder.write("dat/nakama.dat", "");
  rig.folder.write("dat/reaitem.dat", "");
  // A 1 MiB line of one-byte characters is cut to exactly 64, and its remainder is dropped: the
  // next line still becomes entry 1.
  rig.folder.write("dat/name.dat", CrLfLines({std::string(1 << 20, 'm'), "field"}));
  rig.game.load_dat();

  EXPECT_EQ(longName.substr(0, 64), rig.state.my.hi_name);
  EXPECT_EQ(7, rig.state.my.gold);
  EXPECT_EQ("sword", rig.state.item_list[0]);
  EXPECT_EQ(oddStart.substr(0, 63), rig.state.item_list[1]);
  EXPECT_EQ(std::string(64, 'm'), rig.state.name_list[0]);
  EXPECT_EQ("field", rig.state.name_list[1]);
  EXPECT_EQ(std::vector<std::string>{"error " + Sjis("長すぎる名前を64バイトまでに切りました: ") +
                                     rig.folder.file("dat/my.dat").string() + Sjis(" の1行目ほか2か所")},
            rig.view.log);
}

// 64 bytes is the limit itself: such names are kept whole and nothing is logged.
TEST(LoadDat, NamesOf64BytesAreKeptWithoutAWord) {
  ExeRig rig;
  rig.writeNameLists();
  rig.folder.write("dat/my.dat", CrLfLines({std::string(64, 'h')}));
  rig.folder.write("dat/name.dat", CrLfLines({std::string(64, 'm')}));
  rig.game.load_dat();
  EXPECT_EQ(std::string(64, 'h'), rig.state.my.hi_name);
  EXPECT_EQ(std::string(64, 'm'), rig.state.name_list[0]);
  EXPECT_TRUE(rig.view.log.empty());
}

// Nothing writes these FIFOs: a start-up that waited on one would never return, so the test ends
// itself (SIGALRM) past a deadline.
// (A FIFO in place of my.dat is one of the damaged records above.)
TEST(LoadDat, AFifoInPlaceOfADataFileIsRefusedAtOnceNamingIt) {
  for (const char* name : {"dat/item.dat", "dat/name.dat"}) {
    SCOPED_TRACE(name);
    ExeRig rig;
    rig.writeNameLists();
    rig.folder.write("dat/my.dat", "hero\r\n");
    // The empty list from writeNameLists is removed so that a FIFO can take its place.
    std::filesystem::remove(rig.folder.file(name));
    ASSERT_EQ(0, ::mkfifo(rig.folder.file(name).c_str(), 0600));
    ::alarm(10);
    try {
      rig.game.load_dat();
      ADD_FAILURE() << "read a FIFO";
    } catch (const GameError& error) {
      // load_dat throws here, naming the list file, instead of reading from the FIFO.
      EXPECT_EQ(Sjis("ファイルを読み込めません: ") + rig.folder.file(name).string() + " (not a regular file)",
                error.what());
    }
    ::alarm(0);
  }
}

TEST(SaveDat, FailedRecordWriteKeepsTheOldRecordAndWritesNoResult) {
  ExeRig rig;
  rig.folder.write("dat/my.dat", "old\r\n");
  DistinctRecord(rig.state.my);
  {
    // A 2-byte limit is too small for any record, so the first write fails.
    FileSizeLimit tiny(2);
    EXPECT_THROW(rig.game.save_dat(), GameError);
  }
  // The old record is intact, so a failed write does not empty the file it replaces, and the
  // result file is never started.
  EXPECT_EQ("old\r\n", rig.folder.read("dat/my.dat"));
  EXPECT_FALSE(rig.folder.exists("結果.txt"));
}

TEST(SaveDat, FailedResultWriteKeepsTheNewRecord) {
  ExeRig rig;
  DistinctRecord(rig.state.my);
  rig.game.save_dat();
  const std::string record = rig.folder.read("dat/my.dat");
  // The limit below can only separate the two writes if the result file is the longer one.
  ASSERT_GT(rig.folder.read("結果.txt").size(), record.size());
  rig.folder.write("dat/my.dat", "old\r\n");
  rig.folder.write("結果.txt", "old\r\n");
  {
    // Room for the record, not for the longer result file.
    FileSizeLimit recordOnly(record.size());
    EXPECT_THROW(rig.game.save_dat(), GameError);
  }
  // The record written first is kept and not rolled back when the result write fails, while 結果.txt
  // keeps its old content.
  EXPECT_EQ(record, rig.folder.read("dat/my.dat"));
  EXPECT_EQ(0u, rig.folder.read("dat/my.dat").find(Sjis("ゆうしゃ ｱﾙ") + "\r\n2\r\n"));
  EXPECT_EQ("old\r\n", rig.folder.read("結果.txt"));
}

// Links to files not there yet (a dotfiles folder not yet checked out) stay links: the save makes
// their targets. One into a folder that does not exist is refused, naming the link and its target.
TEST(SaveDat, LinksToFilesNotThereYetAreKeptAndTheirTargetsWritten) {
  ExeRig rig;
  DistinctRecord(rig.state.my);
  std::filesystem::create_directory(rig.folder.file("dotfiles"));
  // A link's relative target is resolved from the link's own folder, dat/, so this one points into
  // dotfiles.
  std::filesystem::create_symlink("../dotfiles/my.dat", rig.folder.file("dat/my.dat"));
  std::filesystem::create_symlink("dotfiles/result.txt", rig.folder.file("結果.txt"));
  rig.game.save_dat();
  // Both saves write through the links instead of replacing them with plain files.
  EXPECT_TRUE(std::filesystem::is_symlink(rig.folder.file("dat/my.dat")));
  EXPECT_TRUE(std::filesystem::is_symlink(rig.folder.file("結果.txt")));
  EXPECT_EQ(0u, rig.folder.read("dotfiles/my.dat").find(Sjis("ゆうしゃ ｱﾙ") + "\r\n2\r\n3\r\n"));
  EXPECT_EQ(0u, rig.folder.read("dotfiles/result.txt").find(Sjis("■ヨルネピアデータ")));

  // With dotfiles gone both links dangle, and the record's target folder no longer exists.
  std::filesystem::remove_all(rig.folder.file("dotfiles"));
  try {
    rig.game.save_dat();
    FAIL() << "saved into a folder that does not exist";
  } catch (const GameError& error) {
    // The message names the link, then the target resolved against the folder's canonical path,
    // then the system's reason.
    EXPECT_EQ(Sjis("ファイルに書き込めません: ") + rig.folder.file("dat/my.dat").string() + " -> " +
                  std::filesystem::canonical(rig.folder.path()).string() +
                  "/dotfiles/my.dat (No such file or directory)",
              error.what());
  }
  EXPECT_TRUE(std::filesystem::is_symlink(rig.folder.file("dat/my.dat")));
  // The failed save leaves the link in place and does not create the missing folder.
  EXPECT_FALSE(rig.folder.exists("dotfiles"));
}

TEST(SaveDat, MissingDatFolderIsAnError) {
  ExeRig rig;
  std::filesystem::remove(rig.folder.file("dat"));
  EXPECT_THROW(rig.game.save_dat(), GameError);
  // The record write fails first, so the result file is never written.
  EXPECT_FALSE(rig.folder.exists("結果.txt"));
}

}  // namespace
