// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "common/wave_builder.h"

namespace wavebuild {

namespace {

// Little-endian, low byte first: 0x1234 becomes 34 12; Append32 writes its low half first in the
// same way.
void Append16(Bytes& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}

void Append32(Bytes& out, uint32_t value) {
  Append16(out, uint16_t(value));
  Append16(out, uint16_t(value >> 16));
}

}  // namespace

// The size written is the one claimed, not the data's length. An odd-length body gets one pad byte
// that the size does not count, keeping the next chunk on an even offset.
Bytes ChunkClaiming(const char* id, uint32_t claimed, const Bytes& data) {
  Bytes out(id, id + 4);
  Append32(out, claimed);
  out.insert(out.end(), data.begin(), data.end());
  if (data.size() % 2) out.push_back(0);
  return out;
}

Bytes Chunk(const char* id, const Bytes& data) { return ChunkClaiming(id, uint32_t(data.size()), data); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// The RIFF size covers the four-byte form tag plus every chunk after it.
Bytes Riff(const char* form, const Bytes& chunks) {
  return Chunk("RIFF", Join({Bytes(form, form + 4), chunks}));
}

// Block align is bytes per frame, with bits rounded up to whole bytes: 2 channels at 12 bits give
// 2×2=4. At 11025 Hz the byte rate is then 44100.
Bytes FormatData(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  uint16_t blockAlign = uint16_t(channels * ((bits + 7) / 8));
  Bytes out;
  Append16(out, tag);
  Append16(out, channels);
  Append32(out, rate);
  Append32(out, rate * blockAlign);
  Append16(out, blockAlign);
  Append16(out, bits);
  return out;
}

// Tag 1 is the WAVE format tag for plain PCM.
Bytes PcmWave(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples) {
  return Riff("WAVE", Join({Chunk("fmt ", FormatData(1, channels, rate, bits)), Chunk("data", samples)}));
}

}  // namespace wavebuild
