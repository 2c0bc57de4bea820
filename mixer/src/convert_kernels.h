// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The vector kernels of the one conversion worth them: 16-bit mono or stereo averaged in groups of
// 2 or 4 frames into 8-bit mono, a CD-quality source in a game session. One kernel per instruction
// set, chosen at run time; the paths and their detection are those of the mixing kernels.

#include <cstdint>

#include "kernel_choice.h"

namespace wavemix::detail {

// Writes output frames 0 to n - 1 of `groups` (1 or more) and returns n: a multiple of 4 below
// `groups`, 0 for any other channel count or group size. The last frame, a plain copy of the
// first of its group, and the frames from n on are the caller's. `in` holds groups x group
// frames of 16-bit little-endian samples, `channels` (1 or 2) to a frame.
using AverageKernel = int64_t (*)(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group);

// The kernel of the widest supported path, unless a path has been forced.
AverageKernel ActiveAverageKernel();
// For tests and benchmarks: makes the conversion use `path` (which must be supported) from now on.
void ForceConvertPath(MixPath path);
// Back to the widest supported path.
void UnforceConvertPath();
MixPath ActiveConvertPath();

// Each is safe to call only where its path is supported; the portable one writes nothing.
int64_t AverageSixteenBitToMonoPortable(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                        int group);
int64_t AverageSixteenBitToMonoSse2(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group);
int64_t AverageSixteenBitToMonoAvx2(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group);
int64_t AverageSixteenBitToMonoAvx512bw(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                        int group);

}  // namespace wavemix::detail
