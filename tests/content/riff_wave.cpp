// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "riff_wave.h"

#include <QFile>
#include <cmath>
#include <numbers>

namespace {

// Little-endian read of four bytes at at; the caller keeps at + 3 inside the array. The top byte
// is widened to uint32_t before its shift by 24 so it cannot reach the sign bit of int.
uint32_t U32(const QByteArray& b, qsizetype at) {
  return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const QByteArray& b, qsizetype at) { return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8); }

// The output rate that PowerShareAbove takes its samples to be at when it maps a frequency to a
// bin.
constexpr uint32_t kOutputRate = 11025;

}  // namespace

std::optional<PcmWave> ReadPcmWave(const QString& path, std::string* problem) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    *problem = "cannot open";
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE") {
    *problem = "not a RIFF WAVE file";
    return std::nullopt;
  }
  // The RIFF size counts everything after the first 8 bytes, so it must equal the file size minus
  // 8 exactly; bytes past the RIFF chunk are rejected too.
  if (U32(bytes, 4) + 8 != static_cast<uint32_t>(bytes.size())) {
    *problem = "RIFF size does not match the file";
    return std::nullopt;
  }
  PcmWave wave;
  bool have_format = false;
  // Walks the chunks while a full 8-byte header remains.
  for (qsizetype at = 12; at + 8 <= bytes.size();) {
    const QByteArray id = bytes.mid(at, 4);
    const uint32_t size = U32(bytes, at + 4);
    if (at + 8 + static_cast<qsizetype>(size) > bytes.size()) {
      *problem = "chunk runs past the end";
      return std::nullopt;
    }
    // Only the first 16 bytes are read; a later "fmt " chunk overwrites an earlier one.
    if (id == "fmt ") {
      if (size < 16) {
        *problem = "format chunk shorter than 16 bytes";
        return std::nullopt;
      }
      wave.format.wFormatTag = U16(bytes, at + 8);
      wave.format.nChannels = U16(bytes, at + 10);
      wave.format.nSamplesPerSec = U32(bytes, at + 12);
      wave.format.nAvgBytesPerSec = U32(bytes, at + 16);
      wave.format.nBlockAlign = U16(bytes, at + 20);
      wave.format.wBitsPerSample = U16(bytes, at + 22);
      have_format = true;
    } else if (id == "data") {
      if (!have_format) {
        *problem = "data chunk before the format chunk";
        return std::nullopt;
      }
      wave.data.assign(bytes.begin() + at + 8, bytes.begin() + at + 8 + size);
      // Returns at the first data chunk, so chunks after it are never read.
      return wave;
    }
    // A chunk with an odd size is followed by a pad byte: size 5 moves on 8 + 5 + 1 = 14 bytes.
    at += 8 + size + (size & 1);
  }
  *problem = have_format ? "no data chunk" : "no format chunk";
  return std::nullopt;
}

// Frames of 256 samples start every 128 samples and are Hann-windowed after the mean is taken off;
// bins 1 to 128 of a direct DFT are summed, each bin k standing for k * 11025 / 256 Hz. For 5000
// Hz the first high bin is ceil(116.1) = 117. Fewer than 256 samples give no frame, so total stays
// 0 and 0.0 is returned.
double PowerShareAbove(const std::vector<uint8_t>& samples, double hz) {
  constexpr size_t kFrame = 256, kHop = 128;
  const size_t first_high_bin = static_cast<size_t>(std::ceil(hz * kFrame / kOutputRate));
  double mean = 0.0;
  for (uint8_t s : samples) mean += s;
  mean /= static_cast<double>(samples.size());
  std::vector<double> cosine(kFrame), sine(kFrame), window(kFrame);
  for (size_t i = 0; i < kFrame; ++i) {
    cosine[i] = std::cos(2.0 * std::numbers::pi * i / kFrame);
    sine[i] = std::sin(2.0 * std::numbers::pi * i / kFrame);
    window[i] = 0.5 - 0.5 * cosine[i];
  }
  double high = 0.0, total = 0.0;
  std::vector<double> frame(kFrame);
  for (size_t start = 0; start + kFrame <= samples.size(); start += kHop) {
    for (size_t i = 0; i < kFrame; ++i) frame[i] = (samples[start + i] - mean) * window[i];
    for (size_t k = 1; k <= kFrame / 2; ++k) {
      double re = 0.0, im = 0.0;
      for (size_t i = 0; i < kFrame; ++i) {
        // k * i is taken modulo kFrame because cosine and sine repeat every kFrame steps, so the
        // tables built above serve every bin.
        re += frame[i] * cosine[k * i % kFrame];
        im -= frame[i] * sine[k * i % kFrame];
      }
      const double power = re * re + im * im;
      total += power;
      if (k >= first_high_bin) high += power;
    }
  }
  return total > 0.0 ? high / total : 0.0;
}
