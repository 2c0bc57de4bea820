// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Fuzzes the reader of the game's text files and its writer. Each input is read as the record
// my.dat (a name line, then 18 numbers) and as a name list (256 lines). Every failure must be a
// GameError; whatever was read, written back with the writer and read again, must come back the
// same.

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_error.h"
#include "game/text_file.h"
#include "scratch_file.h"

namespace {

constexpr int kRecordNumbers = 18;
constexpr int kNameListEntries = 256;

struct Record {
  std::string name;
  std::array<int32_t, kRecordNumbers> numbers{};
  bool operator==(const Record&) const = default;
};

Record ReadRecord(const std::string& path) {
  TextFileReader reader(path);
  Record record;
  record.name = reader.readLine();
  for (int32_t& number : record.numbers) number = reader.readNumber();
  return record;
}

std::string WriteRecord(const Record& record) {
  TextFileWriter writer;
  writer.line(record.name);
  for (int32_t number : record.numbers) writer.line(number);
  return writer.bytes();
}

std::vector<std::string> ReadNameList(const std::string& path) {
  TextFileReader reader(path);
  std::vector<std::string> entries(kNameListEntries);
  for (std::string& entry : entries) entry = reader.readLine();
  return entries;
}

std::string WriteNameList(const std::vector<std::string>& entries) {
  TextFileWriter writer;
  for (const std::string& entry : entries) writer.line(entry);
  return writer.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ScratchFile file("record_file_fuzz");
  file.write(data, size);

  std::vector<std::string> entries = ReadNameList(file.path());
  file.write(WriteNameList(entries));
  if (ReadNameList(file.path()) != entries) std::abort();

  file.write(data, size);
  Record record;
  try {
    record = ReadRecord(file.path());
  } catch (const GameError&) {
    return 0;  // not a record; nothing else may be thrown
  }
  file.write(WriteRecord(record));
  if (ReadRecord(file.path()) != record) std::abort();
  return 0;
}
