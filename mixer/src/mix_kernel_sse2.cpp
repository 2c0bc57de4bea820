// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The mixing kernel on 16-byte SSE2 vectors, part of every x86-64 processor and of
// most 32-bit x86 ones (there this file alone is built for SSE2, and used only where the processor has it).

#include "mix_kernels.h"

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <emmintrin.h>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
namespace {

struct Vec {
  static constexpr int kBytes = 16;
  static __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void Store(uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
  static __m128i Add(__m128i a, __m128i b) { return _mm_add_epi16(a, b); }
  static __m128i Sub(__m128i a, __m128i b) { return _mm_sub_epi16(a, b); }
  static __m128i ShiftDown(__m128i v) { return _mm_srli_epi16(v, 8); }
  static __m128i ShiftUp(__m128i v) { return _mm_slli_epi16(v, 8); }
  static __m128i SubSaturated(__m128i a, __m128i b) { return _mm_subs_epu16(a, b); }
  // Signed minimum: the sums stay below 2041.
  static __m128i Min(__m128i a, __m128i b) { return _mm_min_epi16(a, b); }
  static __m128i Or(__m128i a, __m128i b) { return _mm_or_si128(a, b); }
  static __m128i Splat(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
};

void Shorter(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixPortable(out, sources, count, length);
}

#include "mix_kernel_body.inc"

}  // namespace

void MixSse2(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixAnyCount(out, sources, count, length);
}
#else
void MixSse2(uint8_t* out, const uint8_t* const* sources, int count, int length) {
  MixPortable(out, sources, count, length);
}
#endif

}  // namespace wavemix::detail
