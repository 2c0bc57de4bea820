// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include "game/catalogue.h"

// The texts that carry the maker's credit: the window title and the two title screens, in the
// game's language.

// Taskbar text and the caption of the plain and error dialogs.
inline constexpr char kApplicationTitle[] = "zeru";

// A short name in Latin letters, used wherever the layout asks for the maker.
inline constexpr char kMakerCredit[] = "Zeru Works";

QString WindowTitleText(const Catalogue& texts = Catalogue::Japanese());
// moji_l before the first restart; its runs of blanks push the title onto lines of their own.
QString MojiTitleText(const Catalogue& texts = Catalogue::Japanese());
// state_l before the first restart.
QString StateTitleText(const Catalogue& texts = Catalogue::Japanese());
// Label1 of the record entry: the author, the date of making and the maker.
QString CreditsLineText(const Catalogue& texts = Catalogue::Japanese());
