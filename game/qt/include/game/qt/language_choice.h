// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "game/catalogue.h"

// The game's language: --language on the command line, else language= in zeru.conf, else the
// original Japanese whatever the system's locale.

// The languages as --help and the refusals list them: "ja, en".
std::string LanguageList();

// A code the game ships a catalogue for, as the player writes it; nullopt otherwise.
std::optional<std::string> ParseLanguage(std::string_view text);

// The language= value in the [display] section of the settings file's text (the last one
// counts; a comment after ; or # is left out); nullopt when it has none.
std::optional<std::string> ConfiguredLanguage(std::string_view settingsText);

// The catalogue to play in. commandLine: the --language value, already checked. settingsFile:
// zeru.conf (empty: none); an unknown language there is told on `errors` and Japanese is played.
const Catalogue& ChooseCatalogue(const std::optional<std::string>& commandLine,
                                 const std::filesystem::path& settingsFile, std::ostream& errors);
