// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "qt_support/test_services.h"

#include "game/app/playing_services.h"
#include "wavemix/wave_out_memory.h"

GameServices TestServices() { return PlayingServices(std::make_unique<wavemix::MemoryWaveOutBackend>(), {}); }
