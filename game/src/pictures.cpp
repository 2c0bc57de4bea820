// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/game.h"

void Game::show_picture(std::string_view literal) { view_.loadPicture(Control::cg, path_of(literal)); }
