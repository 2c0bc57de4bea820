// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>

#include "game/services.h"

// Where the mixer that CreateWaveMix1 starts reads WAVEMIX.INI; empty, as before it is chosen:
// beside the executable. The program chooses it once, before the window is made.
void ChooseMixerSettingsFile(std::filesystem::path file);

// Creates the window's sound output, WaveMix1: the mixer on the SDL2 device, with the mixer's
// notices running on Qt's event loop. Null when no mixer can be started: the game then runs
// without sound, which is said once on standard error.
std::unique_ptr<SoundOutput> CreateWaveMix1();
