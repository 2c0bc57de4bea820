// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The one reader of whole files under every file the tree reads: what each kind of thing at a
// path gives, at once and within its cap.
#include "wavemix/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "common/case_label.h"
#include "common/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// Expected result of one ReadRegularFile call. bytes stays nullopt when nothing is read, missing
// and notRegular mark those two refusals, and reason holds the text of any refusal. The cap of 16
// and kRefuse are the defaults most cases use.
struct ReadCase {
  const char* label;
  std::function<void(const fs::path& file)> make;
  uint64_t maxBytes = 16;
  wavemix::OverCap overCap = wavemix::OverCap::kRefuse;
  std::optional<std::string> bytes = std::nullopt;
  bool missing = false;
  bool notRegular = false;
  std::string reason = "";
};

// Lets a failing case be reported by its label rather than its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

// Writes bytes exactly, with no newline translation, so sizes match the cap cases.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

class ReadingAFile : public testing::TestWithParam<ReadCase> {};

// Each case gets its own folder; make alone decides what, if anything, sits at "file".
TEST_P(ReadingAFile, GivesItsBytesOrWhyNotAtOnce) {
  const ReadCase& c = GetParam();
  TemporaryFolder folder("regular-file");
  const fs::path file = folder / "file";
  c.make(file);
  // Nothing writes a FIFO: a read that waited on one would never return, so the test ends itself
  // (SIGALRM) past a deadline.
  ::alarm(10);
  wavemix::FileRead read = wavemix::ReadRegularFile(file, c.maxBytes, c.overCap);
  ::alarm(0);
  // All four fields are compared on every case, so a refusal must also leave bytes empty and the
  // other flag clear.
  EXPECT_EQ(c.bytes, read.bytes);
  EXPECT_EQ(c.missing, read.missing);
  EXPECT_EQ(c.notRegular, read.notRegular);
  EXPECT_EQ(c.reason, read.reason);
}

// A folder sets neither flag, only the reason. A FIFO or device sets notRegular. Missing paths set
// missing, including a dangling link and a path that runs through a plain file. The cap is
// inclusive: 16 bytes pass and 17 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingAFile,
    testing::Values(ReadCase{.label = "a file",
                             .make = [](const fs::path& file) { Write(file, "bytes\r\n"); },
                             .bytes = "bytes\r\n"},
                    ReadCase{.label = "an empty file",
                             .make = [](const fs::path& file) { Write(file, ""); },
                             .bytes = ""},
                    ReadCase{.label = "a link to a file",
                             .make =
                                 [](const fs::path& file) {
                                   // The link target "target" is relative, so it resolves in the
                                   // link's own folder.
                                   Write(file.parent_path() / "target", "linked");
                                   // The read follows the link and returns the target's bytes.
                                   fs::create_symlink("target", file);
                                 },
                             .bytes = "linked"},
                    ReadCase{.label = "a link to a file not there yet",
                             .make = [](const fs::path& file) { fs::create_symlink("target", file); },
                             .missing = true,
                             .reason = "No such file or directory"},
                    ReadCase{.label = "nothing",
                             .make = [](const fs::path&) {},
                             .missing = true,
                             .reason = "No such file or directory"},
                    ReadCase{.label = "a file where a folder should be",
                             .make =
                                 [](const fs::path& file) {
                                   // "plain" is a regular file, so "plain/file" cannot be looked
                                   // up inside it.
                                   Write(file.parent_path() / "plain", "");
                                   // The lookup fails with "Not a directory", which still counts
                                   // as missing.
                                   fs::create_symlink("plain/file", file);
                                 },
                             .missing = true,
                             .reason = "Not a directory"},
                    ReadCase{.label = "a folder",
                             .make = [](const fs::path& file) { fs::create_directory(file); },
                             .reason = "Is a directory"},
                    ReadCase{.label = "a FIFO",
                             .make = [](const fs::path& file) { ASSERT_EQ(0, ::mkfifo(file.c_str(), 0600)); },
                             .notRegular = true,
                             .reason = "not a regular file"},
                    ReadCase{.label = "a device",
                             .make = [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                             .notRegular = true,
                             .reason = "not a regular file"},
                    ReadCase{.label = "a file just at the cap",
                             .make = [](const fs::path& file) { Write(file, std::string(16, 'x')); },
                             .bytes = std::string(16, 'x')},
                    ReadCase{.label = "a byte over the cap",
                             .make = [](const fs::path& file) { Write(file, std::string(17, 'x')); },
                             .reason = "larger than 16 bytes"},
                    ReadCase{.label = "100 MB, refused unread",
                             .make =
                                 [](const fs::path& file) {
                                   // The file is made large by extending it, not by writing 100
                                   // MiB.
                                   Write(file, "");
                                   // With kRefuse and a 16-byte cap, the expected result carries
                                   // only the reason, so no bytes come back.
                                   ASSERT_EQ(0, ::truncate(file.c_str(), off_t{100} << 20));
                                 },
                             .reason = "larger than 16 bytes"},
                    ReadCase{.label = "100 MB, its head read",
                             .make =
                                 [](const fs::path& file) {
                                   // Four bytes of text come first.
                                   Write(file, "head");
                                   // Extending the file fills past "head" with zeros, so with
                                   // kReadHead and a cap of 6 the read gives "head" plus two zero
                                   // bytes.
                                   ASSERT_EQ(0, ::truncate(file.c_str(), off_t{100} << 20));
                                 },
                             .maxBytes = 6,
                             .overCap = wavemix::OverCap::kReadHead,
                             .bytes = std::string("head\0\0", 6)}),
    CaseLabel());

}  // namespace
