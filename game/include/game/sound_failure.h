// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// What a SoundOutput raises when a cue cannot be loaded, played or released. It has no
// std::exception base of its own, so that an output can raise its sound library's error type
// that is also a SoundFailure (the mixer's adapter does), and callers of either catch it.
class SoundFailure {
 public:
  virtual ~SoundFailure() = default;
  virtual const char* what() const noexcept = 0;
};

// One line on standard error, "zeru: sound: <message>". A sound failure never stops the game,
// but it is not hidden either.
void ReportSoundFailure(std::string_view message);
