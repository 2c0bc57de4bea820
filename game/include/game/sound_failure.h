// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

// One line on standard error, "zeru: sound: <message>". A sound failure never stops the game,
// but it is not hidden either.
void ReportSoundFailure(std::string_view message);
