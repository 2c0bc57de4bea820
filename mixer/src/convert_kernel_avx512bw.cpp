// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The averaging kernel on 64-byte AVX-512BW vectors. This file alone is compiled for AVX-512BW and
// includes no header with inline functions of its own, so none of its code leaks into the plain
// x86-64 build.

#include "convert_kernels.h"

#if defined(__x86_64__) && defined(__AVX512BW__)
#include <immintrin.h>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) && defined(__AVX512BW__)
namespace {

int64_t Shorter(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group);

struct Vec {
  static constexpr int kLanes = 4;
  static constexpr __mmask16 kAll = 0xFFFF;
  static constexpr bool kAddsBytePairs = true;
  // The high bytes of the 16-bit samples of a, then of b, lane by lane.
  static __m512i HighBytes(__m512i a, __m512i b) {
    const __m512i fromA = _mm512_maskz_broadcast_i32x4(
        kAll, _mm_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, -1, -1, -1, -1, -1, -1, -1, -1));
    const __m512i fromB = _mm512_maskz_broadcast_i32x4(
        kAll, _mm_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 1, 3, 5, 7, 9, 11, 13, 15));
    return _mm512_or_si512(_mm512_shuffle_epi8(a, fromA), _mm512_shuffle_epi8(b, fromB));
  }
  // Signed bytes added in neighbouring pairs into 16-bit values.
  static __m512i AddBytePairs(__m512i v) { return _mm512_maddubs_epi16(_mm512_set1_epi8(1), v); }
  static __m512i Packs16(__m512i a, __m512i b) { return _mm512_packs_epi16(a, b); }
  template <int kBits>
  static __m512i ShiftWordsRight(__m512i v) {
    return _mm512_srai_epi16(v, kBits);
  }
  static __m512i Load(const uint8_t* p) { return _mm512_loadu_si512(p); }
  static __m512i Splat16(int value) { return _mm512_set1_epi16(static_cast<short>(value)); }
  static __m512i Splat32(int value) { return _mm512_set1_epi32(value); }
  static __m512i And(__m512i a, __m512i b) { return _mm512_and_si512(a, b); }
  static __m512i Add32(__m512i a, __m512i b) { return _mm512_add_epi32(a, b); }
  static __m512i Madd(__m512i a, __m512i b) { return _mm512_madd_epi16(a, b); }
  static __m512i Packs32(__m512i a, __m512i b) { return _mm512_packs_epi32(a, b); }
  // The zero-masked forms with every lane kept: the plain ones trip a false uninitialised-value
  // warning in this compiler's headers.
  template <int kBits>
  static __m512i ShiftDwordsDown(__m512i v) {
    return _mm512_maskz_srli_epi32(kAll, v, kBits);
  }
  template <int kBits>
  static __m512i ShiftDwordsRight(__m512i v) {
    return _mm512_maskz_srai_epi32(kAll, v, kBits);
  }
  template <int kVectors>
  static void Store(uint8_t* out, __m512i means);
};

#include "convert_kernel_body.inc"

template <int kVectors>
void Vec::Store(uint8_t* out, __m512i means) {
  const __m512i order = _mm512_setr_epi32(
      SourceDword(0, 4, kVectors), SourceDword(1, 4, kVectors), SourceDword(2, 4, kVectors),
      SourceDword(3, 4, kVectors), SourceDword(4, 4, kVectors), SourceDword(5, 4, kVectors),
      SourceDword(6, 4, kVectors), SourceDword(7, 4, kVectors), SourceDword(8, 4, kVectors),
      SourceDword(9, 4, kVectors), SourceDword(10, 4, kVectors), SourceDword(11, 4, kVectors),
      SourceDword(12, 4, kVectors), SourceDword(13, 4, kVectors), SourceDword(14, 4, kVectors),
      SourceDword(15, 4, kVectors));
  // The means lie within 0..255, so keeping each value's low byte is exact.
  _mm_storeu_si128(
      reinterpret_cast<__m128i*>(out),
      _mm512_maskz_cvtepi32_epi8(Vec::kAll, _mm512_maskz_permutexvar_epi32(Vec::kAll, order, means)));
}

int64_t Shorter(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group) {
  return AverageSixteenBitToMonoAvx2(out, in, groups, channels, group);
}

}  // namespace

int64_t AverageSixteenBitToMonoAvx512bw(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                        int group) {
  return AverageAny(out, in, groups, channels, group);
}
#else
int64_t AverageSixteenBitToMonoAvx512bw(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                        int group) {
  return AverageSixteenBitToMonoAvx2(out, in, groups, channels, group);
}
#endif

}  // namespace wavemix::detail
