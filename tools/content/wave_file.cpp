// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wave_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "little_endian.h"
#include "whole_file.h"

namespace zeru::content {
namespace {

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

void PutSample(std::vector<uint8_t>& out, int bits, float value) {
  const double v = std::clamp(static_cast<double>(value), -1.0, 1.0);
  if (bits == 8) {
    // 8-bit samples are stored unsigned: -1 becomes 1, 0 becomes 128 and 1 becomes 255.
    out.push_back(static_cast<uint8_t>(std::lround(v * 127.0) + 128));
  } else {
    // Going through int16_t keeps the two's-complement bit pattern of negative samples.
    PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
  }
}

}  // namespace

bool WriteWave(const QString& path, const WaveFormat& format, const std::vector<float>& left,
               const std::vector<float>& right) {
  // An unsupported format, or a stereo pair of unequal length, is rejected before anything is
  // written.
  if ((format.bits_per_sample != 8 && format.bits_per_sample != 16) ||
      (format.channels != 1 && format.channels != 2) || (format.channels == 2 && right.size() != left.size()))
    return false;
  const uint32_t block_align = format.channels * format.bits_per_sample / 8;
  const uint32_t data_bytes = static_cast<uint32_t>(left.size()) * block_align;

  std::vector<uint8_t> out;
  // This reserves 44 header bytes plus the data plus a possible pad byte.
  out.reserve(44 + data_bytes + 1);
  PutTag(out, "RIFF");
  // The size counts everything after this field: "WAVE", the 8-byte fmt header and its 16 bytes,
  // the 8-byte data header, the data and any pad byte. Three mono 8-bit samples give 4+8+16+8+3+1
  // = 40.
  PutU32(out, 4 + 8 + 16 + 8 + data_bytes + (data_bytes & 1));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, format.channels);
  PutU32(out, format.samples_per_second);
  // Bytes per second: 11025 Hz stereo 16-bit gives 11025 × 4 = 44100.
  PutU32(out, format.samples_per_second * block_align);
  PutU16(out, block_align);
  PutU16(out, format.bits_per_sample);
  PutTag(out, "data");
  PutU32(out, data_bytes);
  for (size_t i = 0; i < left.size(); ++i) {
    PutSample(out, format.bits_per_sample, left[i]);
    if (format.channels == 2) PutSample(out, format.bits_per_sample, right[i]);
  }
  if (data_bytes & 1) out.push_back(0);  // chunks are padded to an even size

  return SaveWholeFile(path, reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
}

}  // namespace zeru::content
