// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/WaveMix.h"

const char* WaveMixVersion() {
  return "zeru wave mixer 1.0: eight channels of 8-bit PCM mixed in software, written for zeru";
}
