// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wavemix/wave_format.h"

// A RIFF PCM wave as the mixer reads it: the first 16 bytes of the format
// chunk and the data chunk that follows it.
struct PcmWave {
  wavemix::PcmWaveFormat format;
  std::vector<uint8_t> data;
};

// Reads the file; on a malformed file returns nothing and says why.
std::optional<PcmWave> ReadPcmWave(const QString& path, std::string* problem);

// Share of the signal's power (DC removed) at or above `hz` in an 11025 Hz
// 8-bit stream, from short Hann-windowed transforms.
double PowerShareAbove(const std::vector<uint8_t>& samples, double hz);
