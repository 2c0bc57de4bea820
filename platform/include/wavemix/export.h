// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// Marks what the shared library libwavemix exports: its public interface. Everything else it is
// built from stays hidden (-fvisibility=hidden), so that the library's insides can change without
// its ABI changing.
#define WAVEMIX_API __attribute__((visibility("default")))
