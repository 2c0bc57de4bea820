// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>

#include "game/game.h"
#include "game/qt/display_options.h"

// Opens the game's window in the running QApplication as `options` ask, and runs the event loop
// until it is closed; returns the loop's exit status. `remember` is called whenever the player
// changes an option while playing, so that it can be kept for the next start. texts: the
// language the game speaks.
int RunGame(GameFolders folders, const DisplayOptions& options, const Catalogue& texts,
            const std::function<void(const DisplayOptions&)>& remember);
