// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "common/case_label.h"
#include "common/temporary_folder.h"

namespace {

// Each test gets a fresh folder; path_ names a settings.ini in it that exists only once Write or
// the test makes it.
class ProfileTest : public testing::Test {
 protected:
  void Write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  // The default of -99 is a value no case writes, so an expected -99 means the key was not found.
  int32_t Read(const std::string& section, const std::string& key, int32_t defaultValue = -99) {
    return wavemix::ReadProfileInt(path_.string(), section, key, defaultValue);
  }

  TemporaryFolder folder_{"profile-test"};
  std::filesystem::path path_ = folder_ / "settings.ini";
};

// Nothing is written at path_, so the read falls back to the default passed.
TEST_F(ProfileTest, MissingFileGivesTheDefault) { EXPECT_EQ(Read("default", "WaveBlocks", 3), 3); }

// No one writes the FIFO: a reader that waited for a writer would never return, so the test ends
// itself (SIGALRM) past a deadline. The path is said once on standard error, escaped.
TEST_F(ProfileTest, AFifoGivesTheDefaultAtOnceAndIsNamedOnce) {
  // The name gains an escape sequence of five characters, so the message must show it escaped
  // rather than raw.
  path_ += "\x1b[31m";
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  testing::internal::CaptureStderr();
  // Two reads of the same FIFO, yet the expected output below holds a single line.
  alarm(10);
  EXPECT_EQ(Read("default", "WaveBlocks", 3), 3);
  EXPECT_EQ(Read("default", "Remix", 1), 1);
  alarm(0);
  std::string said = testing::internal::GetCapturedStderr();
  // The shown path drops the five raw characters and ends with the escaped text "\x1B[31m"
  // instead.
  const std::string shown = path_.string().substr(0, path_.string().size() - 5) + "\\x1B[31m";
  EXPECT_EQ(said, "wavemix: settings file ignored, not a regular file: " + shown + "\n");
}

// A folder gives the default too; stderr is not captured here, so any message it prints is not
// checked.
TEST_F(ProfileTest, AFolderGivesTheDefault) {
  ASSERT_TRUE(std::filesystem::create_directory(path_));
  EXPECT_EQ(Read("default", "WaveBlocks", 3), 3);
}

// The text opens with a byte-order mark and mixes CRLF and LF endings. It holds a second
// WaveBlocks key in another case, a second [default] section, and a hexadecimal value.
TEST_F(ProfileTest, ValuesAsTheMixerReadsThem) {
  Write(
      "\xEF\xBB\xBF; settings\r\n"
      "[Default]\r\n"
      "  WaveBlocks = 5 \r\n"
      "remix=2 ; a note\r\n"
      "Negative=-12\r\n"
      "Plus=+7\r\n"
      "Leading=12abc\r\n"
      "Text=abc\r\n"
      "Empty=\r\n"
      "Wide=4294967297\r\n"
      "wavebLOCKS=9\r\n"
      "[not compatible]\n"
      "Memory Wave Out=1\n"
      "[default]\n"
      "SamplesPerSec=44\n"
      "[general]\n"
      "WaveOutDevice=0x10\n");
  // expected is checked against Read with its -99 default, so -99 rows assert that no value was
  // found.
  struct Case {
    const char* section;
    const char* key;
    int32_t expected;
  } cases[] = {
      {"default", "WaveBlocks", 5},  // blanks around key and value; the first key wins
      {"DEFAULT", "REMIX", 2},       // case ignored; the value's tail ignored
      {"default", "Negative", -12},      {"default", "Plus", 7},
      {"default", "Leading", 12},        {"default", "Text", 0},  // no leading digits
      {"default", "Empty", 0},           {"default", "Wide", 1},  // 2^32 + 1 wraps
      {"default", "SamplesPerSec", -99},                          // only the first section of a name counts
      {"default", "Missing", -99},       {"Not Compatible", "memory wave out", 1},
      {"general", "WaveOutDevice", 0},  // decimal only
      {"absent", "WaveBlocks", -99},
  };
  // Streaming the section and key names which row failed.
  for (const Case& c : cases) {
    EXPECT_EQ(Read(c.section, c.key), c.expected) << c.section << " / " << c.key;
  }
}

// WAVEMIX.INI where a hostile or unlucky player leaves something else: the mixer starts at once
// with what it can use, and says in one line what it cannot.
struct HostileCase {
  const char* label;
  std::function<void(const std::filesystem::path& ini)> make;
  // Both reads use the default 3, so 3 means nothing usable was found and 5 means the file's value
  // was read.
  int32_t waveBlocks;   // read with the default 3
  bool saidNotRegular;  // one line on standard error names the file
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.label; }

class HostileSettingsFile : public testing::TestWithParam<HostileCase> {};

// The value is read twice, and both reads must agree; stderr across both reads must be exactly one
// line or nothing.
TEST_P(HostileSettingsFile, GivesWhatItCanAtOnce) {
  const HostileCase& c = GetParam();
  TemporaryFolder folder("profile-hostile");
  // The name matches the mixer's own settings file, made fresh in each case's own folder.
  const std::filesystem::path ini = folder / "WAVEMIX.INI";
  c.make(ini);
  testing::internal::CaptureStderr();
  alarm(10);
  EXPECT_EQ(c.waveBlocks, wavemix::ReadProfileInt(ini.string(), "default", "WaveBlocks", 3));
  EXPECT_EQ(c.waveBlocks, wavemix::ReadProfileInt(ini.string(), "default", "WaveBlocks", 3));
  alarm(0);
  EXPECT_EQ(
      c.saidNotRegular ? "wavemix: settings file ignored, not a regular file: " + ini.string() + "\n" : "",
      testing::internal::GetCapturedStderr());
}

// A free function rather than the fixture's Write, so the case lambdas below can call it.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileSettingsFile,
    testing::Values(
        HostileCase{.label = "a link to a file: the file is read",
                    .make =
                        [](const std::filesystem::path& ini) {
                          // The link names "mine.ini" relatively, so it resolves from the link's
                          // own folder to this file.
                          WriteFile(ini.parent_path() / "mine.ini", "[default]\nWaveBlocks=5\n");
                          // Unlike the device case, a link to a regular file produces no message
                          // and its contents are read.
                          std::filesystem::create_symlink("mine.ini", ini);
                        },
                    .waveBlocks = 5,
                    .saidNotRegular = false},
        HostileCase{
            .label = "a FIFO",
            .make = [](const std::filesystem::path& ini) { ASSERT_EQ(0, ::mkfifo(ini.c_str(), 0600)); },
            .waveBlocks = 3,
            .saidNotRegular = true},
        HostileCase{.label = "a folder",
                    .make = [](const std::filesystem::path& ini) { std::filesystem::create_directory(ini); },
                    .waveBlocks = 3,
                    .saidNotRegular = false},
        HostileCase{
            .label = "a device",
            .make =
                [](const std::filesystem::path& ini) { std::filesystem::create_symlink("/dev/null", ini); },
            .waveBlocks = 3,
            .saidNotRegular = true},
        HostileCase{.label = "a byte-order mark",
                    .make =
                        [](const std::filesystem::path& ini) {
                          // The byte-order mark and CRLF endings must not hide the section header.
                          WriteFile(ini, "\xEF\xBB\xBF[default]\r\nWaveBlocks=5\r\n");
                        },
                    .waveBlocks = 5,
                    .saidNotRegular = false},
        HostileCase{.label = "100 MB: its first MiB is read",
                    .make =
                        [](const std::filesystem::path& ini) {
                          // Only 23 bytes are written here.
                          WriteFile(ini, "[default]\nWaveBlocks=5\n");
                          // truncate extends the file to 100 << 20 = 104857600 bytes with zeros
                          // after the written text, yet WaveBlocks=5 in the head is still read.
                          ASSERT_EQ(0, ::truncate(ini.c_str(), off_t{100} << 20));
                        },
                    .waveBlocks = 5,
                    .saidNotRegular = false},
        HostileCase{.label = "a key past the first MiB is not read",
                    .make =
                        [](const std::filesystem::path& ini) {
                          // "[default]\n" is 10 bytes and the newlines add 1048576, so WaveBlocks
                          // starts at byte 1048586, just past the first MiB, and the default 3
                          // comes back.
                          WriteFile(ini, "[default]\n" + std::string(std::size_t{1} << 20, '\n') +
                                             "WaveBlocks=5\n");
                        },
                    .waveBlocks = 3,
                    .saidNotRegular = false}),
    CaseLabel());

}  // namespace
