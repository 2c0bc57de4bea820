// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/temporary_folder.h"

// A fresh folder standing for the executable's, with empty dat/ and cg/, removed at the end.
class ExeFolder {
 public:
  ExeFolder() {
    std::filesystem::create_directory(root_ / "dat");
    std::filesystem::create_directory(root_ / "cg");
  }

  const std::filesystem::path& path() const { return root_.path(); }

  // relative: a UTF-8 path below the folder, e.g. "dat/my.dat" or "結果.txt".
  std::filesystem::path file(std::string_view relative) const {
    return root_ / std::filesystem::u8path(relative);
  }

  void write(std::string_view relative, std::string_view bytes) const {
    std::ofstream out(file(relative), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write test file " + std::string(relative));
  }

  std::string read(std::string_view relative) const {
    std::ifstream in(file(relative), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read test file " + std::string(relative));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  bool exists(std::string_view relative) const { return std::filesystem::exists(file(relative)); }

 private:
  TemporaryFolder root_{"zeru-test"};
};
