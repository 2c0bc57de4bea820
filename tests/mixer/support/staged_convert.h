// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The conversion of loaded samples to the output format, one stage at a time, as the rules state
// it. Same contract as ConvertWave: takes ownership of samples, returns the converted block (the
// same block when the formats agree) and updates bytes, or raises EWaveMixError.

#include <cstdint>

#include "engine.h"

uint8_t* StagedConvertWave(const wavemix::PcmWaveFormat& target, const wavemix::PcmWaveFormat& source,
                           uint8_t* samples, int32_t& bytes);
