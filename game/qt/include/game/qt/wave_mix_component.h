// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>

#include "game/services.h"

// Creates the window's sound output, WaveMix1: the mixer on the SDL2 device, with the mixer's
// notices running on Qt's event loop. Null when no mixer can be started: the game then runs
// without sound, which is said once on standard error.
std::unique_ptr<SoundOutput> CreateWaveMix1();
