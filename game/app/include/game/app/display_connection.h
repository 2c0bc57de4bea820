// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// Opening the display, or failing to with one clear line and exit status 1 instead of Qt's abort.

// Why no display can be opened, found before Qt tries; empty when there may be one. Without
// QT_QPA_PLATFORM (offscreen and the like need no display), one of DISPLAY and WAYLAND_DISPLAY
// must be set. environment: looks up a variable, null when unset.
std::string MissingDisplay(const char* (*environment)(const char*));

// Held while the QApplication is constructed. Qt's messages meanwhile are held back: when Qt
// cannot open its display (a DISPLAY set to a server that does not answer, a platform plugin that
// cannot start), they are replaced by one line on standard error,
// "zeru: cannot open a display: <Qt's reason>", and the program exits with status 1 instead of
// aborting. When the display opens, the messages held are passed on as they came.
class DisplayOpeningGuard {
 public:
  DisplayOpeningGuard();
  ~DisplayOpeningGuard();
  DisplayOpeningGuard(const DisplayOpeningGuard&) = delete;
  DisplayOpeningGuard& operator=(const DisplayOpeningGuard&) = delete;
};
