// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The averaging kernel on 16-byte SSE2 vectors, part of every x86-64 processor and of
// most 32-bit x86 ones (there this file alone is built for SSE2, and used only where the processor has it).

#include "convert_kernels.h"

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
#include <emmintrin.h>

#include <cstring>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) || (defined(__i386__) && defined(__SSE2__))
namespace {

struct Vec {
  static constexpr int kLanes = 1;
  static constexpr bool kAddsBytePairs = false;
  static __m128i Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static __m128i Splat16(int value) { return _mm_set1_epi16(static_cast<short>(value)); }
  static __m128i Splat32(int value) { return _mm_set1_epi32(value); }
  static __m128i And(__m128i a, __m128i b) { return _mm_and_si128(a, b); }
  static __m128i Add32(__m128i a, __m128i b) { return _mm_add_epi32(a, b); }
  static __m128i Madd(__m128i a, __m128i b) { return _mm_madd_epi16(a, b); }
  static __m128i Packs32(__m128i a, __m128i b) { return _mm_packs_epi32(a, b); }
  template <int kBits>
  static __m128i ShiftDwordsDown(__m128i v) {
    return _mm_srli_epi32(v, kBits);
  }
  template <int kBits>
  static __m128i ShiftDwordsRight(__m128i v) {
    return _mm_srai_epi32(v, kBits);
  }
  // One lane: the means are already in source order.
  template <int kVectors>
  static void Store(uint8_t* out, __m128i means) {
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(means, means), means);
    const int32_t four = _mm_cvtsi128_si32(bytes);
    std::memcpy(out, &four, 4);
  }
};

int64_t Shorter(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group) {
  return AverageSixteenBitToMonoPortable(out, in, groups, channels, group);
}

#include "convert_kernel_body.inc"

}  // namespace

int64_t AverageSixteenBitToMonoSse2(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                    int group) {
  return AverageAny(out, in, groups, channels, group);
}
#else
int64_t AverageSixteenBitToMonoSse2(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                    int group) {
  return AverageSixteenBitToMonoPortable(out, in, groups, channels, group);
}
#endif

}  // namespace wavemix::detail
