// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <functional>

#include "game/game_folders.h"
#include "game/options/player_options.h"

// Puts the game together in the running QApplication: its sound on the SDL2 device (the mixer and
// the device reading mixerSettings, empty: WAVEMIX.INI beside the executable), its random source
// and waiter, the window shown as `options` ask and the game controllers; then runs the event
// loop until the window is closed and returns the loop's exit status. `remember` is called
// whenever the player changes an option while playing, so that it can be kept for the next start.
int RunGame(GameFolders folders, const std::filesystem::path& mixerSettings, const PlayerOptions& options,
            const std::function<void(const PlayerOptions&)>& remember);
