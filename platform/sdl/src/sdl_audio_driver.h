// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <mutex>
#include <string>

// SDL's audio subsystem as the SDL2 wave-output back-end holds it: started when the back-end is
// made, restarted when a lost output has to be found again, stopped when the back-end goes. A
// sound server that died and came back can only be reached again by starting SDL's driver anew.
namespace wavemix {

class SdlAudioDriver {
 public:
  SdlAudioDriver();
  ~SdlAudioDriver();
  SdlAudioDriver(const SdlAudioDriver&) = delete;
  SdlAudioDriver& operator=(const SdlAudioDriver&) = delete;

  // Every call of ours into SDL's audio functions is made holding this lock, whichever thread.
  std::mutex& lock() { return mutex_; }

  // Under lock(): SDL's output devices, or -1 when no driver runs or it cannot list them.
  int listedOutputs() const;
  // Under lock(): a driver runs.
  bool running() const;
  // Under lock(): the driver that runs has just opened a device; a restart prefers it.
  void rememberWorkingDriver();
  // Under lock(): stops the driver and starts one again. Every device SDL had open is closed.
  void restart();

 private:
  std::mutex mutex_;
  bool subsystemHeld_ = false;
  std::string workingDriver_;  // empty until a device opened
  unsigned restarts_ = 0;
};

}  // namespace wavemix
