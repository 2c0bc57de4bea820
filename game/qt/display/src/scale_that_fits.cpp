// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/display/scale_that_fits.h"

#include <string>

#include "game/display/game_display.h"

int ScaleThatFits(int wanted, QSize game, QSize available, const ReportLine& notes) {
  // An empty area gives back the wanted scale unchecked, with no note.
  if (available.isEmpty()) return wanted;
  const int fits = GameDisplay::FittingScale(game, available);
  // For example, a 455x351 game on 1920x1080 fits min(4, 3) = 3, so a wanted 4 becomes 3 and is
  // noted.
  if (wanted <= fits) return wanted;
  notes("zeru: scale " + std::to_string(wanted) + " does not fit the screen's " +
        std::to_string(available.width()) + "x" + std::to_string(available.height()) + "; using scale " +
        std::to_string(fits));
  return fits;
}
