// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/display/scale_that_fits.h"

#include "game/display/game_display.h"

int ScaleThatFits(int wanted, QSize game, QSize available, std::ostream& notes) {
  if (available.isEmpty()) return wanted;
  const int fits = GameDisplay::FittingScale(game, available);
  if (wanted <= fits) return wanted;
  notes << "zeru: scale " << wanted << " does not fit the screen's " << available.width() << "x"
        << available.height() << "; using scale " << fits << '\n';
  return fits;
}
