// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>

#include "game/services.h"
#include "wavemix/wave_out.h"

// The game's sound output, WaveMix1: the mixer on `device`, with the mixer's notices running on
// Qt's event loop. settingsFile: the mixer's WAVEMIX.INI; empty: the one beside the executable.
// Null when no mixer can be started: the game then runs without sound, which is said once on
// standard error.
std::unique_ptr<SoundOutput> CreateWaveMix1(std::unique_ptr<wavemix::WaveOutBackend> device,
                                            const std::filesystem::path& settingsFile);
