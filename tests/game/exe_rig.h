// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "game/cp932.h"
#include "rules_rig.h"
#include "support/exe_folder.h"
#include "support/fakes.h"

// Holds the folder that stands for the executable's; a base of ExeRig, so that it exists before
// the game is given its path.
struct WithExeFolder {
  ExeFolder folder;
};

// The rules on the fakes, with a real folder standing for the executable's, for the handlers that
// read and write files.
struct ExeRig : WithExeFolder, FakeRules<> {
  ExeRig() : FakeRules<>(folder.path()) {}

  // Writes the four name lists, so that load_dat gets past them.
  void writeNameLists() const {
    for (const char* list : {"dat/item.dat", "dat/nakama.dat", "dat/reaitem.dat", "dat/name.dat"}) {
      folder.write(list, "");
    }
  }
};

// Joins lines with CR LF after each, as the game's files hold them.
inline std::string CrLfLines(std::initializer_list<std::string> lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}
