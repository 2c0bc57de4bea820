// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The mixer component: owns one mixer session for its whole life and offers what a window
// needs of it. Every failure is the EWaveMixError of the mixer operation it calls (listed in
// WaveMix.h), unchanged. Like those operations, every member runs on the mixer's thread, the one
// that delivers the platform's posted notices; WaveMixSetPlatform must have been called first.

#include <cstdint>

#include "wavemix/WaveMix.h"

// Something that can receive end-of-play messages: its window handle is given to play requests.
class WAVEMIX_API NotifyControl {
 public:
  virtual ~NotifyControl() = default;
  virtual wavemix::WindowHandle Handle() = 0;
};

class WAVEMIX_API TWaveMix {
 public:
  // Opens the session (WaveMixInit): inactive, every channel closed. Raises WaveMixInit's
  // messages, e.g. "Session already initialized" while another component or session lives; on
  // failure nothing is left behind: no component, no session.
  TWaveMix();
  // Closes every channel, releases the device and ends the session, swallowing failures. Loaded
  // waves are left to their owner, who must still unload them.
  ~TWaveMix();
  TWaveMix(const TWaveMix&) = delete;
  TWaveMix& operator=(const TWaveMix&) = delete;

  // True takes the output device (WaveMixActivate); false releases it. Writing the current value
  // does nothing. Raises WaveMixActivate's messages; on failure the stored value stays.
  bool Activated() const { return isActivated; }
  void SetActivated(bool value);

  // Bit i set: channel i is open. 255 opens all eight, 0 closes all; other values open and
  // close only the channels whose bit changes. Closing flushes without re-mix, so a closed
  // channel's sound stops after the blocks already at the device. Raises the messages of
  // WaveMixChannelOpen and WaveMixChannelClose; after a failure the stored mask keeps its old
  // value, although the channels handled before the failing one have changed.
  uint8_t Channels() const { return channelMask; }
  void SetChannels(uint8_t value);

  // Being edited in a designer: channels follow Channels, but the device is left alone.
  void SetDesigning(bool value) { designing = value; }

  // Loads a RIFF file (WaveMixLoadWave with wfFile). The wave is the caller's until UnloadWave.
  LoadedWave* LoadWave(const char* fileName);
  // WaveMixUnloadWave: drops its queued nodes without messages and frees it.
  void UnloadWave(LoadedWave* wave);
  // WaveMixPlay on channel (0 to 7) with flags (pf...) and loops (repetitions after the first
  // pass; kLoopForever: endless). notify may be null: then no end-of-play message is sent; it is
  // borrowed only to read its handle. With pfLeastUsed the chosen channel stays in the request
  // record until the next Play.
  void Play(int32_t channel, LoadedWave* wave, NotifyControl* notify, uint32_t flags, uint16_t loops);

  HMixSession Session() const { return session; }
  const PlayRequest& LastRequest() const { return playParams; }

 private:
  PlayRequest playParams;
  HMixSession session = nullptr;
  bool isActivated = false;
  uint8_t channelMask = 0;
  bool designing = false;
};
