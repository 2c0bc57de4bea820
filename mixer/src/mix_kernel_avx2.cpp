// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The mixing kernel on 32-byte AVX2 vectors. This file alone is compiled for AVX2 and includes no
// header with inline functions of its own, so no AVX2 code can leak into the plain x86-64 build.

#include "mix_kernels.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) && defined(__AVX2__)
namespace {

struct Vec {
  static constexpr int kBytes = 32;
  static __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void Store(uint8_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }
  static __m256i Add(__m256i a, __m256i b) { return _mm256_add_epi16(a, b); }
  static __m256i Sub(__m256i a, __m256i b) { return _mm256_sub_epi16(a, b); }
  static __m256i ShiftDown(__m256i v) { return _mm256_srli_epi16(v, 8); }
  static __m256i ShiftUp(__m256i v) { return _mm256_slli_epi16(v, 8); }
  static __m256i SubSaturated(__m256i a, __m256i b) { return _mm256_subs_epu16(a, b); }
  static __m256i Min(__m256i a, __m256i b) { return _mm256_min_epi16(a, b); }
  static __m256i Or(__m256i a, __m256i b) { return _mm256_or_si256(a, b); }
  static __m256i Splat(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
};

void Shorter(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixSse2(out, sources, count, length);
}

#include "mix_kernel_body.inc"

}  // namespace

void MixAvx2(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixAnyCount(out, sources, count, length);
}
#else
void MixAvx2(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixSse2(out, sources, count, length);
}
#endif

}  // namespace wavemix::detail
