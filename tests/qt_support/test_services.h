// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include "game/window/game_services.h"

// What the window runs the game with in these tests: the game's own, with the mixer on a wave
// output in memory (no sound device; nothing it is given finishes playing).
GameServices TestServices();
