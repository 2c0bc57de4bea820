// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <functional>
#include <string>

// Where a part of the game tells the player's terminal of a problem: one line, without its newline.
using ReportLine = std::function<void(const std::string& line)>;

// Writes one line and its newline to standard error in one write, so lines from two threads never
// mix. The game writes through stdio, not iostreams: starting the standard streams would page in
// half a megabyte of the C++ library for these few lines.
void WriteErrorLine(const std::string& line);
