// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs work in a child process as a user who is not root (nobody, when the test runs as root),
// so that a folder's permissions hold, and returns what work returned there.
inline std::string AsAnotherUser(const std::function<std::string()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return "pipe failed";
  pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string said = "cannot drop privileges";
    if (::geteuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0)) said = work();
    ::_exit(::write(channel[1], said.data(), said.size()) < 0 ? 2 : 0);
  }
  ::close(channel[1]);
  std::string said;
  char buffer[4096];
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
    said.append(buffer, static_cast<size_t>(got));
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}
