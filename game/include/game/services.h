// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <string>

#include "game/sound_failure.h"

// A wave as the sound output hands it out; the rules only pass it back.
struct LoadedWave;

// The game's one random generator. random(n) is uniform over 0 .. n - 1.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void randomize() = 0;  // seed from the system clock
  virtual int32_t random(int32_t n) = 0;
};

// Waits of the message typewriter, in milliseconds.
class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual void wait(int milliseconds) = 0;
};

// What still runs while a message types. The typewriter holds the thread for the whole message
// and handles no event, as the game expects; the layers below hand the waits this, for what
// must not wait that long (the sound device's notices, a screen reader's questions).
class BetweenTypingFrames {
 public:
  virtual ~BetweenTypingFrames() = default;
  // Runs what has arrived for it so far, and nothing else. Called every few milliseconds of a wait.
  virtual void runArrived() = 0;
};

// The sound cues as the game uses them: load a wave file, play it once, release it. Each raises a
// SoundFailure on failure.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  // path: the full path of a wave file. The wave stays valid until UnloadWave.
  virtual LoadedWave* LoadWave(const std::string& path) = 0;
  // Queues the wave once on channel 0, behind whatever is still queued or playing there, and
  // returns at once.
  virtual void Play(LoadedWave* wave) = 0;
  virtual void UnloadWave(LoadedWave* wave) = 0;
};
