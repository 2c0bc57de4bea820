// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/sound_failure.h"

#include <string>

#include "game/error_line.h"

void ReportSoundFailure(std::string_view message) { WriteErrorLine("zeru: sound: " + std::string(message)); }
