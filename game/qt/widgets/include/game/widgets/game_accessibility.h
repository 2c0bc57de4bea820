// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <filesystem>

#include "game/catalogue.h"

// Makes the controls the game paints itself readable by a screen reader: each label as static
// text with its current text, each gauge as a progress bar with its value and maximum, and the
// picture as a graphic described in words. Call once, after the application is made.
void InstallGameAccessibility(const Catalogue& texts = Catalogue::Japanese());

// A short description, in the game's language, of what the picture of that file shows; empty for
// a picture the game does not know.
QString PictureDescription(const std::filesystem::path& file);
