// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The averaging kernel on 32-byte AVX2 vectors. This file alone is compiled for AVX2 and includes
// no header with inline functions of its own, so no AVX2 code can leak into the plain x86-64 build.

#include "convert_kernels.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>
#endif

namespace wavemix::detail {

#if defined(__x86_64__) && defined(__AVX2__)
namespace {

// Declared before the included body and defined further down, where it passes its arguments
// unchanged to the SSE2 kernel.
int64_t Shorter(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group);

// Wraps AVX2 intrinsics as the operations the included body calls; shuffles and packs act within
// each 128-bit lane, which kLanes records as 2.
struct Vec {
  static constexpr int kLanes = 2;
  // True here and in the AVX-512BW Vec, which both provide HighBytes and AddBytePairs; the SSE2
  // Vec sets it false and has neither.
  static constexpr bool kAddsBytePairs = true;
  // The high bytes of the 16-bit samples of a, then of b, lane by lane.
  static __m256i HighBytes(__m256i a, __m256i b) {
    const __m256i fromA = _mm256_setr_epi8(1, 3, 5, 7, 9, 11, 13, 15, -1, -1, -1, -1, -1, -1, -1, -1, 1, 3, 5,
                                           7, 9, 11, 13, 15, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m256i fromB = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, 1, 3, 5, 7, 9, 11, 13, 15, -1, -1,
                                           -1, -1, -1, -1, -1, -1, 1, 3, 5, 7, 9, 11, 13, 15);
    // A mask byte of -1 has its top bit set, so the shuffle writes zero there; fromA fills the low
    // eight bytes of each lane and fromB the high eight, and the OR merges the two disjoint
    // halves.
    return _mm256_or_si256(_mm256_shuffle_epi8(a, fromA), _mm256_shuffle_epi8(b, fromB));
  }
  // Signed bytes added in neighbouring pairs into 16-bit values.
  static __m256i AddBytePairs(__m256i v) { return _mm256_maddubs_epi16(_mm256_set1_epi8(1), v); }
  static __m256i Packs16(__m256i a, __m256i b) { return _mm256_packs_epi16(a, b); }
  template <int kBits>
  static __m256i ShiftWordsRight(__m256i v) {
    return _mm256_srai_epi16(v, kBits);
  }
  static __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static __m256i Splat16(int value) { return _mm256_set1_epi16(static_cast<short>(value)); }
  static __m256i Splat32(int value) { return _mm256_set1_epi32(value); }
  static __m256i And(__m256i a, __m256i b) { return _mm256_and_si256(a, b); }
  static __m256i Add32(__m256i a, __m256i b) { return _mm256_add_epi32(a, b); }
  static __m256i Madd(__m256i a, __m256i b) { return _mm256_madd_epi16(a, b); }
  static __m256i Packs32(__m256i a, __m256i b) { return _mm256_packs_epi32(a, b); }
  template <int kBits>
  static __m256i ShiftDwordsDown(__m256i v) {
    // Shifts in zeros, where ShiftDwordsRight below shifts in copies of the sign bit.
    return _mm256_srli_epi32(v, kBits);
  }
  template <int kBits>
  static __m256i ShiftDwordsRight(__m256i v) {
    return _mm256_srai_epi32(v, kBits);
  }
  template <int kVectors>
  static void Store(uint8_t* out, __m256i means);
};

#include "convert_kernel_body.inc"

template <int kVectors>
void Vec::Store(uint8_t* out, __m256i means) {
  const __m256i order =
      _mm256_setr_epi32(SourceDword(0, 2, kVectors), SourceDword(1, 2, kVectors), SourceDword(2, 2, kVectors),
                        SourceDword(3, 2, kVectors), SourceDword(4, 2, kVectors), SourceDword(5, 2, kVectors),
                        SourceDword(6, 2, kVectors), SourceDword(7, 2, kVectors));
  // The packs below work inside each 128-bit lane, so the dwords are first moved to the order that
  // SourceDword gives for two lanes.
  __m256i bytes = _mm256_permutevar8x32_epi32(means, order);
  // Each lane's four dwords saturate to words and then to unsigned bytes clamped to 0..255,
  // leaving that lane's four means in its low four bytes.
  bytes = _mm256_packus_epi16(_mm256_packs_epi32(bytes, bytes), bytes);
  // Joins the low dword of each lane: the low lane's four bytes, then the high lane's, eight
  // output frames in all.
  const __m128i eight = _mm_unpacklo_epi32(_mm256_castsi256_si128(bytes), _mm256_extracti128_si256(bytes, 1));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(out), eight);
}

int64_t Shorter(uint8_t* out, const uint8_t* in, int64_t groups, int channels, int group) {
  return AverageSixteenBitToMonoSse2(out, in, groups, channels, group);
}

}  // namespace

int64_t AverageSixteenBitToMonoAvx2(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                    int group) {
  return AverageAny(out, in, groups, channels, group);
}
#else
int64_t AverageSixteenBitToMonoAvx2(uint8_t* out, const uint8_t* in, int64_t groups, int channels,
                                    int group) {
  // Built without AVX2, the symbol still exists and hands the work to the SSE2 kernel.
  return AverageSixteenBitToMonoSse2(out, in, groups, channels, group);
}
#endif

}  // namespace wavemix::detail
