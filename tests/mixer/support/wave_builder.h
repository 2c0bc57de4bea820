// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The RIFF builders are shared by the tests of every layer.
#include "common/wave_builder.h"
