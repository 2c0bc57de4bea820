// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <memory>

#include "game/services.h"
#include "wavemix/wave_out.h"

// The game's sound output (the window's mixer component WaveMix1): the mixer on `device`, its
// notices running on Qt's event loop. settingsFile: the mixer's WAVEMIX.INI; empty: the one beside
// the executable. Null when no mixer can be started: the game then runs without sound, which is
// said once on standard error.
std::unique_ptr<SoundOutput> MixerSoundOnEventLoop(std::unique_ptr<wavemix::WaveOutBackend> device,
                                                   const std::filesystem::path& settingsFile);
