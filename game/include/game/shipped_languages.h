// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/catalogue.h"

// The languages the game ships: "ja", the original, then each translation of po/LINGUAS.
std::vector<std::string> ShippedLanguages();

// The catalogue of a shipped language; null for any other code.
const Catalogue* ShippedCatalogue(std::string_view language);
