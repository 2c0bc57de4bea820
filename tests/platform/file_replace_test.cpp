// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The one writer under every file the tree saves, through whatever a player leaves at the path:
// the new bytes land where the path leads, a link stays a link, and what cannot be written is
// refused with the link and its target, nothing else changed.
#include "wavemix/file_replace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/case_label.h"
#include "common/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every path below the folder, links not followed.
std::vector<std::string> Tree(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    names.push_back(entry.path().lexically_relative(folder).string());
  std::sort(names.begin(), names.end());
  return names;
}

struct ReplaceCase {
  const char* label;
  // Makes "file" in the folder, and whatever it leads to.
  std::function<void(const fs::path& folder)> make;
  std::string written;       // below the folder: the file that holds the new bytes, and the one named
  bool link = false;         // "file" is a link, before and after
  std::string failure = "";  // why it was refused; nothing changed then
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.label; }

class ReplacingAFile : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacingAFile, WritesWhereThePathLeadsAndKeepsLinks) {
  const ReplaceCase& c = GetParam();
  TemporaryFolder temporary("file-replace");
  // A link's target is named by its real folder.
  const fs::path folder = fs::canonical(temporary.path());
  const fs::path file = folder / "file";
  c.make(folder);
  const std::vector<std::string> before = Tree(folder);
  // A FIFO at the target must be refused, not waited on: the test ends itself past a deadline.
  ::alarm(10);
  wavemix::FileReplaced replaced = wavemix::ReplaceFile(file, "new");
  ::alarm(0);

  EXPECT_EQ(c.failure, replaced.failure);
  EXPECT_EQ(folder / c.written, replaced.file);
  EXPECT_EQ(c.link ? file : fs::path(), replaced.link);
  EXPECT_EQ(c.link, fs::is_symlink(file));
  if (c.failure.empty()) {
    EXPECT_EQ("new", Read(folder / c.written));
    EXPECT_EQ("new", Read(file));
  } else {
    EXPECT_EQ(before, Tree(folder));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacingAFile,
    testing::Values(
        ReplaceCase{.label = "nothing yet", .make = [](const fs::path&) {}, .written = "file"},
        ReplaceCase{.label = "a file",
                    .make = [](const fs::path& folder) { Write(folder / "file", "old bytes"); },
                    .written = "file"},
        ReplaceCase{.label = "a link to a file",
                    .make =
                        [](const fs::path& folder) {
                          Write(folder / "target", "old bytes");
                          fs::create_symlink("target", folder / "file");
                        },
                    .written = "target",
                    .link = true},
        // A dotfiles folder not yet checked out: the save makes the target the link names.
        ReplaceCase{.label = "a link to a file not there yet",
                    .make = [](const fs::path& folder) { fs::create_symlink("target", folder / "file"); },
                    .written = "target",
                    .link = true},
        ReplaceCase{.label = "an absolute link to a file not there yet",
                    .make =
                        [](const fs::path& folder) {
                          fs::create_directory(folder / "dotfiles");
                          fs::create_symlink(folder / "dotfiles" / "target", folder / "file");
                        },
                    .written = "dotfiles/target",
                    .link = true},
        ReplaceCase{.label = "links to a link to a file not there yet, each from its own folder",
                    .make =
                        [](const fs::path& folder) {
                          fs::create_directories(folder / "a" / "b");
                          fs::create_symlink("a/hop", folder / "file");
                          fs::create_symlink("b/../b/target", folder / "a" / "hop");
                        },
                    .written = "a/b/target",
                    .link = true},
        ReplaceCase{
            .label = "a link into a folder not there yet: refused, naming the target",
            .make = [](const fs::path& folder) { fs::create_symlink("gone/target", folder / "file"); },
            .written = "gone/target",
            .link = true,
            .failure = "No such file or directory"},
        ReplaceCase{.label = "links in a loop: refused",
                    .make =
                        [](const fs::path& folder) {
                          fs::create_symlink("other", folder / "file");
                          fs::create_symlink("file", folder / "other");
                        },
                    .written = "file",
                    .link = true,
                    .failure = "Too many levels of symbolic links"},
        ReplaceCase{.label = "a link that names a folder: refused",
                    .make = [](const fs::path& folder) { fs::create_symlink("notes/", folder / "file"); },
                    .written = "notes/",
                    .link = true,
                    .failure = "Is a directory"},
        ReplaceCase{.label = "a link to a FIFO: refused",
                    .make =
                        [](const fs::path& folder) {
                          ASSERT_EQ(0, ::mkfifo((folder / "target").c_str(), 0600));
                          fs::create_symlink("target", folder / "file");
                        },
                    .written = "target",
                    .link = true,
                    .failure = "not a regular file"}),
    CaseLabel());

}  // namespace
