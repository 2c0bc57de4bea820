// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What the processor offers, asked of it once per question at run time.

#include "kernel_choice.h"

#include <initializer_list>

namespace wavemix::detail {

bool MixPathSupported(MixPath path) {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
  __builtin_cpu_init();
  switch (path) {
    case MixPath::kPortable:
      return true;
    case MixPath::kSse2:
      return __builtin_cpu_supports("sse2");
#if defined(__x86_64__)
    case MixPath::kAvx2:
      return __builtin_cpu_supports("avx2");
    case MixPath::kAvx512bw:
      return __builtin_cpu_supports("avx512bw");
#else
    // The wider kernels are built for x86-64 only.
    case MixPath::kAvx2:
    case MixPath::kAvx512bw:
      return false;
#endif
  }
  return false;
#else
  return path == MixPath::kPortable;
#endif
}

MixPath WidestSupportedPath() {
  for (MixPath path : {MixPath::kAvx512bw, MixPath::kAvx2, MixPath::kSse2}) {
    if (MixPathSupported(path)) return path;
  }
  return MixPath::kPortable;
}

const char* MixPathName(MixPath path) {
  switch (path) {
    case MixPath::kSse2:
      return "SSE2";
    case MixPath::kAvx2:
      return "AVX2";
    case MixPath::kAvx512bw:
      return "AVX-512BW";
    case MixPath::kPortable:
      break;
  }
  return "portable";
}

}  // namespace wavemix::detail
