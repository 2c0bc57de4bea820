// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QSize>

#include "game/error_line.h"

// The scale asked for, or the largest that fits into the screen's available area when it does
// not; the player is told of a lowered scale in one line on `notes`.
int ScaleThatFits(int wanted, QSize game, QSize available, const ReportLine& notes);
