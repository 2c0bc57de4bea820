// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <string>

// How much the SDL2 back-end buffers: SDL's buffer, set by SdlBufferFrames in section [default]
// of the settings file, and the sound server's buffer of six of them.
namespace wavemix {

// The frames per SDL buffer at 11025 Hz for a SdlBufferFrames setting: 0 (or missing) gives the
// default; other values are clamped to 64..4096 and rounded down to a power of two.
unsigned SdlBufferFramesAt11025(int setting);

// The same for the setting in settingsFile; empty: WAVEMIX.INI beside the running executable,
// where the mixer reads its own settings.
unsigned SettingsSdlBufferFramesAt11025(const std::string& settingsFile);

// Asks PulseAudio (and PipeWire's PulseAudio server) to buffer six times the SDL buffer that the
// settings file's SdlBufferFrames gives (empty: WAVEMIX.INI beside the running executable), so
// that SDL refills one sixth while the server plays the rest. Left alone, SDL 2 asks for one SDL
// buffer and refills only when the server has nothing left, and a busy machine then breaks the
// sound up. PulseAudio's client library reads the size from PULSE_LATENCY_MSEC; one already set
// is the player's and is kept. It changes the environment: call it before any thread starts.
void AskSoundServerBuffer(const std::string& settingsFile = {});

}  // namespace wavemix
