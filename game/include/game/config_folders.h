// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>

#include "game/game_folders.h"

// Where the player's settings live, as Linux desktops keep them. environment: looks up a
// variable, null when unset.

// $XDG_CONFIG_HOME/zeru, or ~/.config/zeru when XDG_CONFIG_HOME is unset or not absolute, the home
// folder being $HOME when it is absolute and otherwise passwordHome(); empty when neither gives an
// absolute folder. Both a copy that runs from its own folder and an installed copy
// keep the player's zeru.conf here: it belongs to the player, not to a copy of the game.
std::filesystem::path PlayerConfigFolder(const char* (*environment)(const char*),
                                         std::filesystem::path (*passwordHome)() = PasswordDatabaseHome);

// The mixer's settings file, WAVEMIX.INI. Empty for a copy that runs from its own folder: the
// mixer then reads the one beside the executable, as it always has. For an installed copy, the
// first that exists of <PlayerConfigFolder>/WAVEMIX.INI and <folder>/zeru/WAVEMIX.INI for each
// absolute folder of $XDG_CONFIG_DIRS (/etc/xdg when it names none); when none exists, the first
// of them, which the mixer finds missing and so takes its defaults.
std::filesystem::path MixerSettingsFile(bool runsFromOwnFolder, const char* (*environment)(const char*),
                                        std::filesystem::path (*passwordHome)() = PasswordDatabaseHome);
