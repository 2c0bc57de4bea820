// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>

// Where an install of this build puts the game and its data, below a prefix: "prefix/bin" and
// "prefix/share/zeru" by default, "prefix/games" and "prefix/share/games/zeru" as the Debian
// package configures it. Tests of the installed layout build their prefixes from these.
inline std::string InstalledGameFolder() { return std::string("prefix/") + ZERU_INSTALL_BINDIR; }

// below: a path inside the data folder, e.g. "dat/my.dat"; empty: the folder itself.
inline std::string InstalledDataFolder(std::string_view below = {}) {
  std::string folder = std::string("prefix/") + ZERU_INSTALL_DATADIR;
  if (!below.empty()) {
    folder += '/';
    folder += below;
  }
  return folder;
}
