// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include "wavemix/wave_out.h"

// The SDL2 back-end of the wave-output layer. It uses SDL's audio subsystem only, started when
// the back-end is made and stopped when it goes. SDL's own signal handlers stay off, so that the
// program still ends on SIGINT and SIGTERM.
//
// Devices are SDL's output devices in SDL's order; WAVE_MAPPER is SDL's default device. With SDL's
// default driver and no sound hardware there are none. A device opens with exactly the requested
// 8-bit format and a small buffer (256 frames at 11025 Hz, proportionally more at higher rates),
// so it adds at most that much latency; it plays silence (128) while it has no block or is paused.
// A device holds at most 32 written blocks; a write beyond that is refused with WAVE_ERR_NOMEM.
// SDL's audio thread copies samples and marks blocks done under the device's lock; it posts one
// MM_WOM_DONE per wake-up in which blocks finished, from that thread, after releasing the lock.
// The back-end must outlive the devices it opens.
namespace wavemix {

class SdlWaveOutBackend final : public WaveOutBackend {
 public:
  SdlWaveOutBackend();
  ~SdlWaveOutBackend() override;
  SdlWaveOutBackend(const SdlWaveOutBackend&) = delete;
  SdlWaveOutBackend& operator=(const SdlWaveOutBackend&) = delete;

  unsigned deviceCount() override;
  WaveResult deviceCaps(int deviceId, WaveOutCaps& caps) override;
  WaveResult queryFormat(int deviceId, const PcmWaveFormat& format) override;
  WaveResult open(std::unique_ptr<WaveOut>& out, int deviceId, const PcmWaveFormat& format,
                  NoticeWindows& windows, WindowHandle callbackWindow) override;

 private:
  bool started_ = false;
};

}  // namespace wavemix
