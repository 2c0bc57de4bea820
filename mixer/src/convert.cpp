// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Conversion of a loaded wave's samples to the session's output format: unsigned 8-bit, 1 or 2
// channels, 11025, 22050 or 44100 frames per second. The rules are three stages in a fixed order
// (sample width, channels, rate); here they run fused in one pass over the source, each output
// byte computed straight from the source bytes it depends on, with no block in between. A stage
// with nothing to do keeps what it is given, partial frames included, and a stage whose result
// would be empty fails as a lack of memory.

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "convert_kernels.h"
#include "engine.h"

namespace wavemix::detail {

namespace {

using Samples = std::unique_ptr<uint8_t[]>;

Samples AllocSamples(int64_t bytes) {
  // A request for zero bytes yields no usable block, so an empty result fails like a lack of memory.
  if (bytes <= 0 || bytes > INT32_MAX) RaiseMixerError(kNoMemoryMessage);
  Samples block(new (std::nothrow) uint8_t[size_t(bytes)]);
  if (!block) RaiseMixerError(kNoMemoryMessage);
  return block;
}

// The source as the width and channel stages would leave it: sample j of that 8-bit stream.
// 16 bits to 8 keep the high byte with its top bit inverted, (sample >> 8) + 128 without rounding;
// mono to stereo repeats each byte; stereo to mono takes the mean of the two bytes, rounded down.
template <bool kSixteenBits, int kFrom, int kTo>
struct Reader {
  const uint8_t* in;

  uint8_t Narrow(int64_t sample) const {
    if constexpr (kSixteenBits) {
      return uint8_t(in[2 * sample + 1] ^ 0x80);
    } else {
      return in[sample];
    }
  }
  uint8_t operator[](int64_t j) const {
    if constexpr (kFrom == kTo) {
      return Narrow(j);
    } else if constexpr (kFrom < kTo) {
      return Narrow(j / 2);
    } else {
      return uint8_t((Narrow(2 * j) + Narrow(2 * j + 1)) / 2);
    }
  }
};

// The rate stage over `frames` frames of kChannels bytes. Up by k = t / s (rounded down): frame i
// and the k - 1 frames after it step from it toward frame i + 1 by (b - a) / k rounded toward zero,
// and the last frame is written k times. Down by g = s / t (rounded to nearest): each output frame
// but the last is 128 + the mean of (byte - 128) over g frames, rounded toward zero; the last is
// the first frame of its group. A ratio of 1 keeps every frame, which then plays at the output rate.
template <int kChannels, typename Read>
void InterpolateFrames(uint8_t* out, Read read, int64_t frames, int64_t k) {
  for (int64_t i = 0; i + 1 < frames; ++i) {
    for (int c = 0; c < kChannels; ++c) {
      const int a = read[i * kChannels + c];
      const int step = (read[(i + 1) * kChannels + c] - a) / int(k);
      for (int64_t j = 0; j < k; ++j) out[(i * k + j) * kChannels + c] = uint8_t(a + int(j) * step);
    }
  }
  for (int64_t j = 0; j < k; ++j) {
    for (int c = 0; c < kChannels; ++c)
      out[((frames - 1) * k + j) * kChannels + c] = read[(frames - 1) * kChannels + c];
  }
}

// g is at most 2^32 / 11025, so the sum of g values of at most 128 fits in 32 bits. The common
// group sizes are known at compile time, so that the division becomes a shift.
template <int kChannels, int kGroup, typename Read>
void AverageFrames(uint8_t* out, Read read, int64_t groups, int64_t g, int64_t first = 0) {
  const int32_t group = kGroup ? kGroup : int32_t(g);
  for (int64_t m = first; m + 1 < groups; ++m) {
    for (int c = 0; c < kChannels; ++c) {
      int32_t sum = -128 * group;
      for (int32_t j = 0; j < group; ++j) sum += read[(m * group + j) * kChannels + c];
      out[m * kChannels + c] = uint8_t(sum / group + 128);
    }
  }
  for (int c = 0; c < kChannels; ++c)
    out[(groups - 1) * kChannels + c] = read[(groups - 1) * group * kChannels + c];
}

struct Plan {
  int64_t stageBytes;  // bytes after the width and channel stages
  int64_t outBytes;
  int64_t ratio = 1;  // k when upsampling, g when downsampling
  bool up = false, down = false;
};

template <bool kSixteenBits, int kFrom, int kTo>
void Convert(uint8_t* out, const uint8_t* in, const Plan& plan) {
  const Reader<kSixteenBits, kFrom, kTo> read{in};
  if (plan.up) return InterpolateFrames<kTo>(out, read, plan.stageBytes / kTo, plan.ratio);
  if (plan.down) {
    const int64_t groups = plan.outBytes / kTo;
    if constexpr (kSixteenBits && kTo == 1) {
      // The vector kernels write all but the last few frames; the rest are done here.
      if (plan.ratio == 2 || plan.ratio == 4) {
        const int64_t done = ActiveAverageKernel()(out, in, groups, kFrom, int(plan.ratio));
        if (plan.ratio == 2) return AverageFrames<1, 2>(out, read, groups, 2, done);
        return AverageFrames<1, 4>(out, read, groups, 4, done);
      }
    }
    if (plan.ratio == 2) return AverageFrames<kTo, 2>(out, read, groups, 2);
    if (plan.ratio == 4) return AverageFrames<kTo, 4>(out, read, groups, 4);
    return AverageFrames<kTo, 0>(out, read, groups, plan.ratio);
  }
  for (int64_t j = 0; j < plan.outBytes; ++j) out[j] = read[j];
}

template <bool kSixteenBits>
void Convert(uint8_t* out, const uint8_t* in, const Plan& plan, int from, int to) {
  if (from == 1 && to == 1) return Convert<kSixteenBits, 1, 1>(out, in, plan);
  if (from == 1) return Convert<kSixteenBits, 1, 2>(out, in, plan);
  if (to == 1) return Convert<kSixteenBits, 2, 1>(out, in, plan);
  Convert<kSixteenBits, 2, 2>(out, in, plan);
}

// The stages divide by both and are defined for mono and stereo only; anything else is refused
// before they run rather than left to a division by zero.
void CheckChannelsAndRate(const wavemix::PcmWaveFormat& format) {
  if (format.nChannels == 0 || format.nChannels > 2)
    RaiseMixerError("Only mono and stereo waves are supported");
  if (format.nSamplesPerSec == 0) RaiseMixerError("The wave has a sampling rate of 0");
}

bool SupportedWidth(uint16_t bits) { return bits == 8 || bits == 16; }

bool SameFormat(const wavemix::PcmWaveFormat& target, const wavemix::PcmWaveFormat& source) {
  return source.nChannels == target.nChannels && source.nSamplesPerSec == target.nSamplesPerSec &&
         source.wBitsPerSample == target.wBitsPerSample;
}

constinit KernelChoice<AverageKernel> averageKernel({AverageSixteenBitToMonoPortable,
                                                     AverageSixteenBitToMonoSse2, AverageSixteenBitToMonoAvx2,
                                                     AverageSixteenBitToMonoAvx512bw});

}  // namespace

int64_t AverageSixteenBitToMonoPortable(uint8_t*, const uint8_t*, int64_t, int, int) { return 0; }

AverageKernel ActiveAverageKernel() { return averageKernel.active(); }

MixPath ActiveConvertPath() { return averageKernel.path(); }

void ForceConvertPath(MixPath path) { averageKernel.force(path); }

void UnforceConvertPath() { averageKernel.unforce(); }

uint8_t* ConvertSamples(const wavemix::PcmWaveFormat& target, const wavemix::PcmWaveFormat& source,
                        const uint8_t* samples, int32_t& bytes) {
  if (SameFormat(target, source)) {
    Samples copy = AllocSamples(bytes);
    std::memcpy(copy.get(), samples, size_t(bytes));
    return copy.release();
  }
  CheckChannelsAndRate(source);
  CheckChannelsAndRate(target);
  if (!SupportedWidth(source.wBitsPerSample) || !SupportedWidth(target.wBitsPerSample) ||
      (source.wBitsPerSample != target.wBitsPerSample && target.wBitsPerSample != 8))
    RaiseMixerError("File format not supported");
  const bool sixteenBits = source.wBitsPerSample != target.wBitsPerSample;
  const int from = source.nChannels, to = target.nChannels;

  // Each stage that runs must leave at least one byte; the first that would not fails the load.
  Plan plan;
  plan.stageBytes = sixteenBits ? bytes / 2 : bytes;
  if (sixteenBits && plan.stageBytes == 0) RaiseMixerError(kNoMemoryMessage);
  if (from != to) {
    plan.stageBytes = plan.stageBytes / from * to;
    if (plan.stageBytes == 0) RaiseMixerError(kNoMemoryMessage);
  }
  plan.outBytes = plan.stageBytes;
  const uint32_t s = source.nSamplesPerSec, t = target.nSamplesPerSec;
  if (s < t) {
    plan.up = true;
    plan.ratio = t / s;
    plan.outBytes = plan.stageBytes / to * plan.ratio * to;
  } else if (s > t) {
    plan.down = true;
    plan.ratio = (uint64_t{s} + t / 2) / t;
    plan.outBytes = plan.stageBytes / to / plan.ratio * to;
  }

  Samples out = AllocSamples(plan.outBytes);
  if (sixteenBits) {
    Convert<true>(out.get(), samples, plan, from, to);
  } else {
    Convert<false>(out.get(), samples, plan, from, to);
  }
  bytes = int32_t(plan.outBytes);
  return out.release();
}

uint8_t* ConvertWave(const wavemix::PcmWaveFormat& target, const wavemix::PcmWaveFormat& source,
                     uint8_t* samples, int32_t& bytes) {
  Samples block(samples);
  if (SameFormat(target, source)) return block.release();
  return ConvertSamples(target, source, block.get(), bytes);
}

}  // namespace wavemix::detail
