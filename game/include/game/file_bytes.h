// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The game's windows read their pictures and glyphs through the file kit too.
#include "wavemix/regular_file.h"

using wavemix::FileRead;
using wavemix::ReadRegularFile;
