// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <memory>
#include <string>

#include "wavemix/sound_level.h"
#include "wavemix/wave_out.h"

// An open device of the SDL2 back-end: what it plays, how it keeps its output, how it reports
// finished blocks.
namespace wavemix {

class SdlAudioDriver;

// The output a device plays to: SDL's default device, or one SDL lists, by name.
struct SdlOutputChoice {
  bool exists = false;
  bool isDefault = false;
  std::string name;
};

// Opens an output with exactly `format` (a format the back-end accepts) and SDL buffers of
// framesAt11025 frames at 11025 Hz, proportionally more at higher rates. A named output that cannot
// be opened is WAVE_ERR_ALLOCATED; the default output that cannot be opened is looked for again
// and again, and played into nothing meanwhile. The blocks are played at `level`.
WaveResult OpenSdlWaveOut(std::unique_ptr<WaveOut>& out, SdlAudioDriver& driver, SdlOutputChoice choice,
                          const PcmWaveFormat& format, unsigned framesAt11025,
                          std::shared_ptr<const SharedSoundLevel> level, NoticeWindows& windows,
                          WindowHandle callbackWindow);

}  // namespace wavemix
