// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "game/catalogue.h"

// A score in groups of four digits with the units 億 and 万 (code page 932), e.g. 21億4748万3647.
// Inner zeros stay: 10000 gives 1万0000. A translation groups by thousands instead, with its own
// separator: 19,565. A negative value is its magnitude's text after "-".
std::string point_text(int32_t value, const Catalogue& language = Catalogue::Japanese());
