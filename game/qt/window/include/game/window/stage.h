// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

class QWidget;

// Where the game's window is seen: as a window of its own, or inside a screen that enlarges it.
class Stage {
 public:
  virtual ~Stage() = default;
  // The window on the desktop; the game's boxes open over it.
  virtual QWidget& window() const = 0;
  // Paints at once what the game has marked as changed, and nothing else.
  virtual void paintChangesNow() = 0;
};
