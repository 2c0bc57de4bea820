// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/sound_failure.h"

#include <iostream>

void ReportSoundFailure(std::string_view message) { std::cerr << "zeru: sound: " << message << '\n'; }
