// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The mixing kernel on 64-byte AVX-512BW vectors. This file alone is compiled for AVX-512BW and
// includes no header with inline functions of its own, so none of its code leaks into the plain
// x86-64 build.

#include "mix_kernels.h"

#if defined(__x86_64__) && defined(__AVX512BW__)
#include <immintrin.h>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) && defined(__AVX512BW__)
namespace {

struct Vec {
  static constexpr int kBytes = 64;
  static __m512i Load(const uint8_t* p) { return _mm512_loadu_si512(p); }
  static void Store(uint8_t* p, __m512i v) { _mm512_storeu_si512(p, v); }
  static __m512i Add(__m512i a, __m512i b) { return _mm512_add_epi16(a, b); }
  static __m512i Sub(__m512i a, __m512i b) { return _mm512_sub_epi16(a, b); }
  static __m512i ShiftDown(__m512i v) { return _mm512_srli_epi16(v, 8); }
  static __m512i ShiftUp(__m512i v) { return _mm512_slli_epi16(v, 8); }
  static __m512i SubSaturated(__m512i a, __m512i b) { return _mm512_subs_epu16(a, b); }
  static __m512i Min(__m512i a, __m512i b) { return _mm512_min_epi16(a, b); }
  static __m512i Or(__m512i a, __m512i b) { return _mm512_or_si512(a, b); }
  static __m512i Splat(int value) { return _mm512_set1_epi16(static_cast<short>(value)); }
};

void Shorter(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixAvx2(out, sources, count, length);
}

#include "mix_kernel_body.inc"

}  // namespace

void MixAvx512bw(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixAnyCount(out, sources, count, length);
}
#else
void MixAvx512bw(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixAvx2(out, sources, count, length);
}
#endif

}  // namespace wavemix::detail
