// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/executable_folder.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace wavemix {

namespace {

struct Lookup {
  std::filesystem::path folder;
  int error = 0;  // why there is no folder
};

Lookup LookUp() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length < 0) break;
    if (static_cast<size_t>(length) < buffer.size())
      return {std::filesystem::path(std::string(buffer.data(), static_cast<size_t>(length))).parent_path()};
    buffer.resize(buffer.size() * 2);
  }
  const int error = errno;
  // Without /proc: the name the program was started by, made absolute while the current folder is
  // still the one it was started from (the first lookup comes early).
  const auto* started = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
  if (started != nullptr) {
    if (char* resolved = ::realpath(started, nullptr)) {
      std::filesystem::path file(resolved);
      std::free(resolved);
      return {file.parent_path()};
    }
  }
  return {{}, error};
}

}  // namespace

std::filesystem::path ExecutableFolder() {
  static const Lookup found = LookUp();
  if (found.folder.empty())
    throw std::system_error(found.error, std::generic_category(),
                            "cannot find the executable's folder (/proc/self/exe)");
  return found.folder;
}

std::filesystem::path BesideExecutable(std::string_view name) {
  try {
    return ExecutableFolder() / name;
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace wavemix
