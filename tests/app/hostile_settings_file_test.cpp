// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// zeru.conf where a hostile or unlucky player leaves something else: the game starts at once
// with what it can use, says what is wrong in one line naming the file, and a change made while
// playing (F11) replaces the file the way the record is replaced, or leaves it alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/as_another_user.h"
#include "common/captured_lines.h"
#include "common/case_label.h"
#include "game/app/player_settings.h"
#include "support/exe_folder.h"

namespace {

namespace fs = std::filesystem;

// Collects the entry names of one folder and sorts them, so the checks compare against a fixed
// vector whatever order the directory lists them in; the checks use it to prove that no temporary
// file was left beside the settings and that the player's own files are still there.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Uses stat, which follows links, so a symlinked conf reports its target's mode; 07777 keeps the
// permission, setuid, setgid and sticky bits and drops the file type, e.g. 0100640 gives 0640. A
// failed stat gives 0, so a missing file fails a mode expectation instead of throwing.
mode_t ModeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// What a run said: its scale at the start, then every line it reported, the start's and F11's.
struct RunSaid {
  // The scale startOptions returned, taken before F11 is pressed.
  int scale = 0;
  // Everything the CapturedLines collected, so a problem reported twice shows up as two lines.
  std::string report;
};

// Starts a run on the file and presses F11 once.
RunSaid StartAndPressF11(const fs::path& file) {
  // Lines from the start and from the save go to this one collector, in the order they were said.
  CapturedLines report;
  PlayerSettingsFile settings(file, report);
  PlayerOptions options = settings.startOptions({});
  // The scale is copied out before the toggle, so it shows what the file gave at the start.
  RunSaid run{options.scale, {}};
  // Flipping, not setting, guarantees a change whatever the file held, so remember always has
  // something to save and each case reaches the save path.
  options.fullscreen = !options.fullscreen;
  settings.remember(options);
  run.report = report.str();
  return run;
}

// The same as a user who is not root (when run as root), so that a folder's permissions hold.
RunSaid StartAndPressF11AsAnotherUser(const fs::path& file) {
  // Only a string comes back from AsAnotherUser, so the result is flattened to the scale, a
  // newline, then the report.
  std::string said = AsAnotherUser([&] {
    RunSaid run = StartAndPressF11(file);
    return std::to_string(run.scale) + "\n" + run.report;
  });
  // Only the first newline is split on, because the report after it has newlines of its own:
  // "2\nzeru: x\n" gives {2, "zeru: x\n"}. Without any newline the whole text becomes the report
  // and the scale 0, which fails the scale expectation visibly.
  size_t end = said.find('\n');
  if (end == std::string::npos) return {0, said};
  return {std::stoi(said.substr(0, end)), said.substr(end + 1)};
}

// One hostile shape of zeru.conf: how it is made, what the run must start with and report, and
// what must be on disk after F11.
struct HostileCase {
  // Printed as the case's name, through PrintTo and CaseLabel.
  const char* label;
  // Makes config/zeru.conf (and whatever goes with it) in the folder.
  std::function<void(const ExeFolder&, const fs::path& conf)> make;
  int scale;           // what the run starts with
  std::string report;  // every line said; "@" stands for the file's path, "%" for the folder's real one
  // What the files look like after F11.
  std::function<void(const ExeFolder&, const fs::path& conf)> check;
  bool asAnotherUser = false;  // the folder's permissions must hold
  // Set only around the run, so it governs the files the run creates and not the ones make made;
  // most cases keep 022, and one sets 077 to check a new file's mode.
  mode_t umask = 022;
};

// Without this, gtest would print a failing case's parameter as raw bytes; here it prints the
// label.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileSettingsFile : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileSettingsFile, StartsAtOnceSaysWhatIsWrongAndKeepsWhatIsNotOurs) {
  const HostileCase& c = GetParam();
  // A fresh folder for each case, so no case sees another's files.
  ExeFolder folder;
  // config exists before make, so each make can put its file or link straight at conf.
  fs::create_directories(folder.file("config"));
  const fs::path conf = folder.file("config/zeru.conf");
  c.make(folder, conf);
  // Nothing writes a FIFO: a run that waited on one would never return, so the test ends itself
  // (SIGALRM) past a deadline.
  ::alarm(20);
  // The old umask is kept and restored right after the run, so later cases and the test runner's
  // own files are unaffected.
  mode_t before = ::umask(c.umask);
  RunSaid run = c.asAnotherUser ? StartAndPressF11AsAnotherUser(conf) : StartAndPressF11(conf);
  ::umask(before);
  ::alarm(0);
  std::string expected = c.report;
  // '@' becomes the path as handed to the run, not a resolved one, because that is the path the
  // reported lines name.
  for (size_t at; (at = expected.find('@')) != std::string::npos;) expected.replace(at, 1, conf.string());
  // '%' becomes the folder's canonical path, since a link's target is reported resolved through
  // any links in the folder's own path.
  for (size_t at; (at = expected.find('%')) != std::string::npos;)
    expected.replace(at, 1, fs::canonical(folder.path()).string());
  EXPECT_EQ(c.scale, run.scale);
  EXPECT_EQ(expected, run.report);
  // The on-disk check comes after the report check, so both are reported when both fail.
  c.check(folder, conf);
}

// The start-time prefix; the cases append the reason and, for reads, "; using the defaults".
const std::string kCannotRead = "zeru: cannot read @: ";
// The save-time prefix; in each case that uses it, it appears once, after the F11 press.
const std::string kCannotSave = "zeru: cannot save the settings in @: ";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettingsFile,
    testing::Values(
        HostileCase{.label = "a link: its target is replaced and the link kept",
                    .make =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // The target lives outside config and is made 0640, so the check can
                          // tell whether the save wrote the target, kept its mode, or replaced the
                          // link.
                          fs::create_directories(folder.file("dotfiles"));
                          folder.write("dotfiles/zeru.conf", "[display]\nscale=3\n");
                          ASSERT_EQ(0, ::chmod(folder.file("dotfiles/zeru.conf").c_str(), 0640));
                          // The link is relative, so it resolves from config/ to the sibling
                          // dotfiles folder.
                          fs::create_symlink("../dotfiles/zeru.conf", conf);
                        },
                    .scale = 3,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // Still a link: the save went through to the target instead of renaming
                          // a new file over the link.
                          EXPECT_TRUE(fs::is_symlink(conf));
                          // The file's lines are kept and the changed key is added at the end of
                          // [display].
                          EXPECT_EQ("[display]\nscale=3\nfullscreen=true\n",
                                    folder.read("dotfiles/zeru.conf"));
                          EXPECT_EQ(0640u, ModeOf(folder.file("dotfiles/zeru.conf")));
                          // Nothing else beside the target, so the temporary file was renamed away
                          // in the target's folder.
                          EXPECT_EQ(std::vector<std::string>{"zeru.conf"}, Names(folder.file("dotfiles")));
                        }},
        HostileCase{.label = "a link to a file not there yet: its target made and the link kept",
                    .make =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // The folder exists but the target does not, so the save must create the
                          // target through the link.
                          fs::create_directories(folder.file("dotfiles"));
                          fs::create_symlink("../dotfiles/zeru.conf", conf);
                        },
                    .scale = 1,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          EXPECT_TRUE(fs::is_symlink(conf));
                          // A new file holds only the changed key, under a fresh [display]
                          // section.
                          EXPECT_EQ("[display]\nfullscreen=true\n", folder.read("dotfiles/zeru.conf"));
                          EXPECT_EQ(std::vector<std::string>{"zeru.conf"}, Names(folder.file("dotfiles")));
                        }},
        HostileCase{.label = "a link into a folder not there yet: said once, naming its target, and kept",
                    .make = [](const ExeFolder&,
                               const fs::path& conf) { fs::create_symlink("../dotfiles/zeru.conf", conf); },
                    .scale = 1,
                    .report = kCannotSave + "a link to %/dotfiles/zeru.conf: No such file or directory\n",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // The save neither replaces the link nor creates the folder it points
                          // into; the report's '%' names the resolved target.
                          EXPECT_TRUE(fs::is_symlink(conf));
                          // The folder is not created.
                          EXPECT_FALSE(fs::exists(folder.file("dotfiles")));
                        }},
        HostileCase{.label = "a FIFO: refused at once and kept",
                    .make = [](const ExeFolder&,
                               const fs::path& conf) { ASSERT_EQ(0, ::mkfifo(conf.c_str(), 0600)); },
                    .scale = 1,
                    .report = kCannotRead + "not a regular file; using the defaults\n" + kCannotSave +
                              "not a regular file\n",
                    .check = [](const ExeFolder&, const fs::path& conf) { EXPECT_TRUE(fs::is_fifo(conf)); }},
        HostileCase{
            .label = "a folder: refused and kept",
            .make = [](const ExeFolder&, const fs::path& conf) { fs::create_directory(conf); },
            .scale = 1,
            .report = kCannotRead + "Is a directory; using the defaults\n" + kCannotSave + "Is a directory\n",
            .check = [](const ExeFolder&, const fs::path& conf) { EXPECT_TRUE(fs::is_directory(conf)); }},
        HostileCase{
            .label = "a device: refused and kept",
            .make = [](const ExeFolder&, const fs::path& conf) { fs::create_symlink("/dev/null", conf); },
            .scale = 1,
            .report = kCannotRead + "not a regular file; using the defaults\n" + kCannotSave +
                      "not a regular file\n",
            .check =
                [](const ExeFolder&, const fs::path& conf) {
                  // The link is kept and /dev/null is still a character device, so the save
                  // touched neither.
                  EXPECT_TRUE(fs::is_symlink(conf));
                  EXPECT_TRUE(fs::is_character_file("/dev/null"));
                }},
        HostileCase{.label = "a byte-order mark: read past and kept",
                    .make =
                        [](const ExeFolder& folder, const fs::path&) {
                          // A byte-order mark and CR LF line ends; the scale of 2 coming through
                          // shows the mark is skipped and the CR stripped before parsing.
                          folder.write("config/zeru.conf", "\xEF\xBB\xBF[display]\r\nscale=2\r\n");
                        },
                    .scale = 2,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path&) {
                          // The rewrite keeps the mark and writes the added line with CR LF, like
                          // the file's own lines.
                          EXPECT_EQ("\xEF\xBB\xBF[display]\r\nscale=2\r\nfullscreen=true\r\n",
                                    folder.read("config/zeru.conf"));
                        }},
        HostileCase{
            .label = "100 MB: refused unread and kept",
            .make =
                [](const ExeFolder& folder, const fs::path& conf) {
                  // truncate extends the small file to 100 << 20 = 104857600 bytes, so its first
                  // bytes still parse while the size is far past the 1048576-byte limit in the
                  // report.
                  folder.write("config/zeru.conf", "[display]\nscale=2\n");
                  // The start of 1 rather than 2 shows that not even the readable prefix was used,
                  // and the unchanged size afterwards shows the save refused as well.
                  ASSERT_EQ(0, ::truncate(conf.c_str(), off_t{100} << 20));
                },
            .scale = 1,
            .report = kCannotRead + "larger than 1048576 bytes; using the defaults\n" + kCannotSave +
                      "larger than 1048576 bytes\n",
            .check = [](const ExeFolder&,
                        const fs::path& conf) { EXPECT_EQ(uintmax_t{100} << 20, fs::file_size(conf)); }},
        HostileCase{.label = "a value of control bytes and a long one: escaped and cut",
                    .make =
                        [](const ExeFolder& folder, const fs::path&) {
                          // In the expected lines the value's control byte comes back as \x1B and
                          // the 600-character value is cut to 512 characters plus "...", so a
                          // report line can neither carry terminal control bytes nor grow without
                          // bound.
                          folder.write("config/zeru.conf", "[display]\nscale=\x1B[2J\ncalm-title=" +
                                                               std::string(600, 'x') + "\n");
                        },
                    .scale = 1,
                    .report = "zeru: @:2: scale=\\x1B[2J is not a whole number from 1 to 6; using 1\n"
                              "zeru: @:3: calm-title=" +
                              std::string(512, 'x') + "... is not true or false; using false\n",
                    .check = [](const ExeFolder&, const fs::path&) {}},
        HostileCase{.label = "a value holding a right-to-left override: escaped like a control byte",
                    .make =
                        [](const ExeFolder& folder, const fs::path&) {
                          // The expected line spells the value's non-ASCII characters byte by byte
                          // as \xHH escapes, the way a control byte is spelled.
                          folder.write("config/zeru.conf", "[display]\nscale=\u202E2\u200B\n");
                        },
                    .scale = 1,
                    .report = "zeru: @:2: scale=\\xE2\\x80\\xAE2\\xE2\\x80\\x8B is not a whole number from 1 "
                              "to 6; using 1\n",
                    .check = [](const ExeFolder&, const fs::path&) {}},
        HostileCase{.label = "leftovers of an interrupted save: removed",
                    .make =
                        [](const ExeFolder& folder, const fs::path&) {
                          // A leftover under a temporary name beside the file, and a .bak the
                          // player made.
                          folder.write("config/zeru.conf", "[display]\n");
                          folder.write("config/zeru.conf.tmp.0badf00d", "left by a save that was killed\n");
                          folder.write("config/zeru.conf.bak", "the player's\n");
                        },
                    .scale = 1,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path&) {
                          // Only zeru.conf and the player's .bak are left: the save removes its
                          // own leftover and keeps the .bak.
                          EXPECT_EQ((std::vector<std::string>{"zeru.conf", "zeru.conf.bak"}),
                                    Names(folder.file("config")));
                        }},
        HostileCase{.label = "a new file under umask 077: the player's alone",
                    .make = [](const ExeFolder&, const fs::path&) {},
                    .scale = 1,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // With no file at the start, the save creates one holding only the
                          // changed key.
                          EXPECT_EQ("[display]\nfullscreen=true\n", folder.read("config/zeru.conf"));
                          // Under umask 077 the new file must come out 0600, readable by its owner
                          // alone.
                          EXPECT_EQ(0600u, ModeOf(conf));
                        },
                    .umask = 077},
        HostileCase{.label = "a writable file in a read-only folder: written in place",
                    .make =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // The exe folder is opened to 0755 so the other user can reach config;
                          // the file is 0666 so that user can write it; config is 0555 so nothing
                          // can be created beside the file.
                          folder.write("config/zeru.conf", "[display]\nscale=2\n");
                          ASSERT_EQ(0, ::chmod(folder.path().c_str(), 0755));
                          ASSERT_EQ(0, ::chmod(conf.c_str(), 0666));
                          ASSERT_EQ(0, ::chmod(folder.file("config").c_str(), 0555));
                        },
                    .scale = 2,
                    .report = "",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          EXPECT_EQ("[display]\nscale=2\nfullscreen=true\n", folder.read("config/zeru.conf"));
                          // Content and mode kept show the save wrote the file in place when a new
                          // file could not be made beside it; config's write permission is then
                          // restored so its contents can be deleted again.
                          EXPECT_EQ(0666u, ModeOf(conf));
                          ::chmod(folder.file("config").c_str(), 0755);
                        },
                    .asAnotherUser = true},
        HostileCase{.label = "a read-only folder and no file: said once",
                    .make =
                        [](const ExeFolder& folder, const fs::path&) {
                          // The same read-only config folder, but with no file, so there is
                          // nothing to write in place.
                          ASSERT_EQ(0, ::chmod(folder.path().c_str(), 0755));
                          ASSERT_EQ(0, ::chmod(folder.file("config").c_str(), 0555));
                        },
                    .scale = 1,
                    .report = kCannotSave + "Permission denied\n",
                    .check =
                        [](const ExeFolder& folder, const fs::path& conf) {
                          // The failed save leaves no file behind and is reported once, as the
                          // case's report shows.
                          EXPECT_FALSE(fs::exists(conf));
                          ::chmod(folder.file("config").c_str(), 0755);
                        },
                    .asAnotherUser = true}),
    CaseLabel());

// A run killed at a random moment of its save, again and again: zeru.conf is always the whole old
// file or the whole new one, and the next save cleans what the killed ones left.
TEST(HostileSettingsFile, ARunKilledWhileSavingNeverLeavesAPartialFile) {
  // A folder of its own, outside the parameterised cases.
  ExeFolder folder;
  fs::create_directories(folder.file("config"));
  const fs::path conf = folder.file("config/zeru.conf");
  // The two versions share this 4000-byte comment and differ only at the end, so the check below
  // compares whole files, not just their heads.
  const std::string comments(4000, '#');
  const std::string windowed = comments + "\n[display]\nfullscreen=false\n";
  const std::string fullscreen = comments + "\n[display]\nfullscreen=true\n";
  folder.write("config/zeru.conf", windowed);
  // A fixed seed gives the same kill delays every run, so a failing round can be reproduced.
  std::mt19937 random(2026);
  for (int round = 0; round < 60; ++round) {
    // The child saves forever, flipping fullscreen each time; the parent kills it at a random
    // moment.
    pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      CapturedLines report;
      PlayerSettingsFile settings(conf, report);
      PlayerOptions options = settings.startOptions({});
      for (;;) {
        options.fullscreen = !options.fullscreen;
        settings.remember(options);
        // A reported line means a save failed; the child then exits normally with code 3, which
        // fails the WIFSIGNALED check below and names the round.
        if (!report.str().empty()) ::_exit(3);
      }
    }
    ::usleep(static_cast<useconds_t>(random() % 20000));
    ::kill(saver, SIGKILL);
    // The child has been killed after a delay of random() % 20000 microseconds, under 20 ms.
    int status = 0;
    // Waiting reaps the child before the file is read, so no write can still be going on.
    ASSERT_EQ(saver, ::waitpid(saver, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver failed in round " << round;
    std::string now = folder.read("config/zeru.conf");
    // After each kill the file is whole: either the old text or the new one, never a mix or a cut.
    ASSERT_TRUE(now == windowed || now == fullscreen) << "round " << round << ": " << now.size() << " bytes";
  }
  // One full run after all the kills must save without a report and leave zeru.conf alone in
  // config, so whatever the killed saves left is removed.
  RunSaid run = StartAndPressF11(conf);
  EXPECT_EQ("", run.report);
  EXPECT_EQ(std::vector<std::string>{"zeru.conf"}, Names(folder.file("config")));
}

}  // namespace
