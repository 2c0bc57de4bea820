// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>

#include "game/app/game_services.h"
#include "wavemix/wave_out.h"

// What the game plays with: the mixer on `device` (null sound when no mixer can start, said once
// on standard error), reading its settings from mixerSettings (empty: WAVEMIX.INI beside the
// executable); a random source seeded from the clock; and a waiter that sleeps, running only the
// mixer's notices and a screen reader's questions while a message types, its waits scaled to
// messageSpeed (percent of the original typing speed, above 0; at 100 the waits are the original's,
// to the millisecond), which may be changed while playing.
GameServices PlayingServices(std::unique_ptr<wavemix::WaveOutBackend> device,
                             const std::filesystem::path& mixerSettings, int messageSpeed = 100);
