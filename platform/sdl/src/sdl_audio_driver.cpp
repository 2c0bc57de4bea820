// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "sdl_audio_driver.h"

#include <SDL.h>

#include <cstdlib>

namespace wavemix {
namespace {

// While no driver has ever opened a device, restarts try the sound servers' drivers, which fail
// quietly; SDL's own choice, whose fallback may print several lines per try, is tried only every
// 20th restart (every 10 s at two restarts a second).
constexpr const char* kServerDrivers[] = {"pulseaudio", "pipewire"};
constexpr unsigned kRestartsPerOwnChoice = 20;

}  // namespace

SdlAudioDriver::SdlAudioDriver() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  subsystemHeld_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudioDriver::~SdlAudioDriver() {
  if (subsystemHeld_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // A driver started by a restart outside the subsystem's count; does nothing when none runs.
  SDL_AudioQuit();
}

int SdlAudioDriver::listedOutputs() const { return running() ? SDL_GetNumAudioDevices(0) : -1; }

bool SdlAudioDriver::running() const { return SDL_GetCurrentAudioDriver() != nullptr; }

void SdlAudioDriver::rememberWorkingDriver() {
  if (const char* name = SDL_GetCurrentAudioDriver()) workingDriver_ = name;
}

void SdlAudioDriver::restart() {
  ++restarts_;
  SDL_AudioQuit();
  // A driver named in the environment is the user's choice, and SDL's own choice honours it.
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) {
    SDL_AudioInit(nullptr);
    return;
  }
  if (!workingDriver_.empty()) {
    SDL_AudioInit(workingDriver_.c_str());
    return;
  }
  for (const char* driver : kServerDrivers) {
    if (SDL_AudioInit(driver) == 0 && SDL_GetNumAudioDevices(0) > 0) return;
    SDL_AudioQuit();
  }
  if (restarts_ % kRestartsPerOwnChoice == 0) SDL_AudioInit(nullptr);
}

}  // namespace wavemix
