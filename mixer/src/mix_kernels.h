// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The mixing kernels behind MixSources, one set per instruction set, chosen once at run time from
// what the processor offers. Each kernel adds 2 to 8 sources around silence and clips once:
// out[i] = clamp(128 + sum over sources of (source[i] - 128), 0, 255). The output must not overlap
// any source: a kernel may write a tail by recomputing bytes it has already written.

#include <cstdint>

#include "kernel_choice.h"

namespace wavemix::detail {

// Mixes `length` bytes (0 or more) of `count` sources, 2 to 8.
using MixKernel = void (*)(uint8_t* out, const uint8_t* const* sources, int count, int length);

// The widest supported path, unless a path has been forced.
MixPath ActiveMixPath();
// For tests and benchmarks: makes MixSources use `path` (which must be supported) from now on.
void ForceMixPath(MixPath path);
// Back to the widest supported path.
void UnforceMixPath();

// The kernels themselves; each is safe to call only where its path is supported.
void MixPortable(uint8_t* out, const uint8_t* const* sources, int count, int length);
void MixSse2(uint8_t* out, const uint8_t* const* sources, int count, int length);
void MixAvx2(uint8_t* out, const uint8_t* const* sources, int count, int length);
void MixAvx512bw(uint8_t* out, const uint8_t* const* sources, int count, int length);

}  // namespace wavemix::detail
