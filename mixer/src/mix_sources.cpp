// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Mixing the sources of one run into a block, on the mixing kernel of the widest supported path.

#include <algorithm>
#include <cstring>

#include "engine.h"
#include "mix_kernels.h"

namespace wavemix::detail {

namespace {

constinit KernelChoice<MixKernel> mixKernel({MixPortable, MixSse2, MixAvx2, MixAvx512bw});

}  // namespace

MixPath ActiveMixPath() { return mixKernel.path(); }

void ForceMixPath(MixPath path) { mixKernel.force(path); }

void UnforceMixPath() { mixKernel.unforce(); }

void MixPortable(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  const int bias = 128 * (count - 1);
  for (int i = 0; i < length; ++i) {
    int sum = -bias;
    for (int s = 0; s < count; ++s) sum += sources[s][i];
    out[i] = static_cast<uint8_t>(std::clamp(sum, 0, 255));
  }
}

void MixSources(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  if (count == 1) {
    std::memcpy(out, sources[0], static_cast<size_t>(length));
  } else if (count >= 2 && count <= kChannelCount) {
    mixKernel.active()(out, sources, count, length);
  } else {
    std::memset(out, kSilence, static_cast<size_t>(length));
  }
}

}  // namespace wavemix::detail
