// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The real-time software wave mixer: one session, eight channels, waves converted once at load
// time to the session's 8-bit output format and mixed into a small queue of device blocks.
//
// Units. Stream positions and lengths are counts of bytes of the session's output stream; since
// every output sample is one byte, a wave of n bytes covers n positions (half as many frames in
// stereo). 0x7FFFFFFF (kNever) means "never".
//
// Threads. Every operation below runs on one thread, the mixer's thread: the one that delivers
// the notices posted to the platform's NoticeWindows (the program's event loop). The device's
// block-done notices and the end-of-play messages arrive there too, one at a time and never in
// the middle of an operation, so nothing is locked; an end-of-play handler may call the mixer.
// Only the output device's own thread (SDL's audio thread) runs elsewhere, and it touches nothing
// but the blocks written to it.
//
// Keep delivering the notices while anything plays. The mixer refills a block only when the
// device's block-done notice is delivered: a program that stops delivering hears the blocks
// already at the device (3 blocks of 2048 bytes at 11025 Hz by default, about 0.56 s), then
// silence, with no error. Without an event loop, QueuedNoticeWindows::waitAndDeliverOne() sleeps
// until the next notice.
//
// Failures. Every failure raises EWaveMixError with a fixed English message. Unless an operation
// says otherwise, every check comes before the first change, so a failed call changes nothing.
//
// Ownership. The mixer owns the session record (until WaveMixEndSession), the output blocks and
// the pool of 100 play nodes. A LoadedWave belongs to the caller from WaveMixLoadWave until
// WaveMixUnloadWave releases it; ending a session does not. The platform objects named in
// MixerPlatform stay the caller's and must outlive every session opened on them.

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "wavemix/clock.h"
#include "wavemix/export.h"
#include "wavemix/notice_windows.h"
#include "wavemix/wave_format.h"
#include "wavemix/wave_out.h"

// The one error class of the mixer. what() holds the message bytes exactly as raised (some are
// code page 932, e.g. "The waveform device can\xB4t play this format"). Each operation below
// lists the messages it raises.
class WAVEMIX_API EWaveMixError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MixerSession;
using HMixSession = MixerSession*;

// ---- Session configuration -------------------------------------------------------------------

constexpr uint32_t cfChannels = 0x1;      // MixerConfig::channelCount is given
constexpr uint32_t cfSamplingRate = 0x2;  // MixerConfig::samplingRate is given

#pragma pack(push, 1)
struct MixerConfig {
  uint16_t size = 10;  // any other value makes the session ignore the whole record
  uint32_t flags = 0;
  uint16_t channelCount = 0;  // above 1 asks for stereo
  uint16_t samplingRate = 0;  // rate code 11, 22 or 44; other values are ignored
};
#pragma pack(pop)
static_assert(sizeof(MixerConfig) == 10);

// ---- Loaded waves ------------------------------------------------------------------------------

constexpr uint32_t wfFile = 1;      // a RIFF file by name
constexpr uint32_t wfResource = 2;  // a named sound of a SoundModule
constexpr uint32_t wfMemory = 4;    // a RIFF image in memory described by a MemoryFileInfo

struct LoadedWave {
  wavemix::PcmWaveFormat format;  // the source's own format, not the stored samples'
  wavemix::WaveHeader header;     // lpData: converted samples; dwBufferLength: their bytes (>= 1)
  char name[16] = {};              // label: first 15 bytes of the name, or "res#<number>"
};

// A store of sounds by name or number that stands in for a module's "WAVE" resources.
class WAVEMIX_API SoundModule {
 public:
  void add(const std::string& name, std::vector<uint8_t> riffBytes);
  void add(uint16_t number, std::vector<uint8_t> riffBytes);
  // nameOrNumber is a NUL-terminated name, or a number when its value has no bits above the low 16.
  const std::vector<uint8_t>* find(const char* nameOrNumber) const;

 private:
  std::map<std::string, std::vector<uint8_t>> byName_;
  std::map<uint16_t, std::vector<uint8_t>> byNumber_;
};

// Makes a resource "name" out of a number, for WaveMixLoadWave with wfResource.
inline const char* MakeSoundNumber(uint16_t number) { return reinterpret_cast<const char*>(uintptr_t{number}); }

// A caller's description of a RIFF image in memory, for wfMemory.
struct MemoryFileInfo {
  const uint8_t* pchBuffer = nullptr;
  int32_t cchBuffer = 0;  // bytes
  uint32_t wErrorRet = 0;  // set when opening fails
};

// ---- Channels and play requests ----------------------------------------------------------------

constexpr int32_t ocSingle = 0;  // open the one channel given
constexpr int32_t ocAll = 1;     // open all eight channels
constexpr int32_t ocCount = 2;   // open channels 0 to count - 1

constexpr uint32_t fcAll = 0x1;      // flush or close every channel
constexpr uint32_t fcNoRemix = 0x2;  // leave blocks already at the device as they are

constexpr uint32_t pfClearQueue = 0x1;    // drop the channel's queue and put this request in its place
constexpr uint32_t pfLeastUsed = 0x2;     // choose the channel; written back into PlayRequest::channel
constexpr uint32_t pfHighPriority = 0x4;  // start at the play position instead of after queued audio
constexpr uint32_t pfWait = 0x8;          // hold the request until the next one without this flag

namespace wavemix {
constexpr uint16_t kLoopForever = 0xFFFF;
constexpr int32_t kNever = 0x7FFFFFFF;
}  // namespace wavemix

// wavemix::MM_WOM_DONE is sent to PlayRequest::notifyWnd when a node has been heard to its end:
// wParam = channel, lParam = the LoadedWave*.

struct PlayRequest {
  uint16_t size = sizeof(PlayRequest);  // not checked
  HMixSession hMixSession = nullptr;
  int32_t channel = 0;  // 0 to 7
  LoadedWave* wave = nullptr;
  wavemix::WindowHandle notifyWnd = 0;  // 0 sends no end-of-play message
  uint32_t flags = 0;
  uint16_t loops = 0;  // repetitions after the first pass; kLoopForever plays without end
};

// ---- The platform the mixer runs on ------------------------------------------------------------

// Borrowed, not owned: each object must outlive every session opened on it.
struct MixerPlatform {
  wavemix::WaveOutBackend* waveOut = nullptr;  // none: "No wave output devices available"
  // Delivers the device's notices and the end-of-play messages on the mixer's thread; a device
  // may post to it from its own thread. None: activation fails ("Failed to create callback window").
  wavemix::NoticeWindows* windows = nullptr;
  wavemix::Clock* clock = nullptr;  // none: the system clock
  std::string settingsFile;          // path of WAVEMIX.INI; empty: beside the executable
  std::function<void()> alarm;       // the playing queue's consistency alarm; none: a line on stderr
};

// Chooses the platform for sessions opened afterwards; copies the record, not the objects it
// names. Call it while no session is open. Raises nothing.
WAVEMIX_API void WaveMixSetPlatform(const MixerPlatform& platform);

// ---- Operations ---------------------------------------------------------------------------------
// Every operation that takes a handle first checks it: a null, stale or foreign handle raises
// "Invalid Session handle" and changes nothing.

// Opens the one session with the settings of WAVEMIX.INI alone (WaveMixInitWithConfig with a
// record asking for nothing). See WaveMixInitWithConfig.
WAVEMIX_API HMixSession WaveMixInit();

// Opens the one session: reads WAVEMIX.INI, chooses the device and the output format (8-bit,
// mono unless config asks for stereo and the device has two channels; 11025, 22050 or 44100 Hz),
// and resets the pool of play nodes. config may be null; a record whose size is not 10 is
// ignored. Returns the handle, never null. The session starts inactive with every channel closed.
// Raises: "Session already initialized" (the existing session is untouched);
// "GetModuleFileName error #<code>"; "No wave output devices available"; the allocation message
// "Unable to allocate memory for waveform data.  ..."; "<device> is a syncronous (blocking) wave
// output device.  ..." and "<device> is not compatible with the realtime wavemixer". After a
// failure no session exists.
WAVEMIX_API HMixSession WaveMixInitWithConfig(const MixerConfig* config);

// activate true: takes the output device for the session (a no-op when it already holds it),
// prepares the blocks and mixes whatever is queued. activate false: releases the device; audio
// mixed but not heard is dropped and the queued nodes resume from the play position at the next
// activation (a no-op when inactive). Raises: "Resource is already allocated to a process"
// (another session holds the device; nothing changes); "Failed to create callback window",
// "Failed to open waveform output device #<code>", "Unable to prepare wave header #<code>", the
// allocation message (after each the device is free and the session inactive, its queues kept);
// "Failed to write block to device" (the device stays taken; the stream lacks that block).
WAVEMIX_API void WaveMixActivate(HMixSession hMixSession, bool activate);

// Loads a RIFF PCM wave (8 or 16 bits, mono or stereo, any rate) and converts it once to the
// session's output format. source: wfFile (name is a file name), wfResource (name is a sound's
// name or MakeSoundNumber(n), looked up in module), or wfMemory (name is a MemoryFileInfo* cast
// to const char*; cchBuffer in bytes). The returned LoadedWave is the caller's until
// WaveMixUnloadWave; its samples hold at least one byte. Raises, leaving nothing allocated:
// "The waveform device can\xB4t play this format"; the allocation message; "Failed to open wave
// file <name>"; "Failed to open \"WAVE\" resource <name or number>"; "Failed to open memory
// file, mmioOpen error=<code>..."; "This is not a WAVE file"; "WAVE file is corrupted"; "Failed
// to read format chunk"; "The file is not a PCM file"; "WAVE file has no data chunk"; "The data
// chunk has no data"; "Failed to read data chunk"; "File format not supported"; "Only mono and
// stereo waves are supported"; "The wave has a sampling rate of 0".
WAVEMIX_API LoadedWave* WaveMixLoadWave(HMixSession hMixSession, const char* name, const SoundModule* module,
                                        uint32_t source);

// mode ocSingle: opens channel number (0 to 7); ocAll: opens every closed channel; ocCount:
// opens channels 0 to number - 1 (number 1 to 8). Open channels keep their queues. Raises
// "Invalid Flags" (mode above 2), "Invalid flag" (negative mode), "Invalid channel number",
// "Invalid number of channels", "The channel has already been opened" (ocSingle only).
WAVEMIX_API void WaveMixChannelOpen(HMixSession hMixSession, int32_t number, int32_t mode);

// Queues params->wave on params->channel (0 to 7), to play loops + 1 times (kLoopForever: without
// end), from the first free position: after the channel's queue and not before the audio already
// mixed, unless pfHighPriority starts it at the play position (or right after the queue), which
// re-mixes the blocks at the device or, with Remix=2 in WAVEMIX.INI, defers it behind them.
// pfClearQueue drops the channel's queue first; pfWait holds the request until the next request
// without it, which places all held ones oldest first; pfLeastUsed picks the channel and writes it
// into params->channel. The request is copied: the caller may reuse *params at once; the wave is
// borrowed, and unloading it drops its queued and held requests. When the node has been heard to
// its end (loops + 1 passes of the wave's bytes, the last byte excepted), MM_WOM_DONE is
// posted to notifyWnd (if not 0), at most one block's worth of audio later; a node that is
// flushed, cleared or unloaded before that is dropped without a message. Raises: "nil parameters
// pointer passed to WaveMixPlay", "nil wave pointer passed to WaveMixPlay!", "Wave device not
// allocated, call WaveMixActivate(hMixSession,TRUE)", "You must open a channel before you can play
// a wave", "Invalid channel number" (all change nothing); "The specified channel was not open" and
// "Not enough memory" (all 100 nodes in use), after which the request still counts as the
// channel's latest use (and pfLeastUsed has written the channel); "Failed to write block to
// device", after which the request stays queued and the stream lacks the refused block.
WAVEMIX_API void WaveMixPlay(PlayRequest* params);

// Drops every node queued on channel (0 to 7), or on every open channel with fcAll, without
// end-of-play messages. Unless fcNoRemix is given, the blocks at the device are re-mixed from the
// play position so the dropped audio stops at once; with it they play out. Held requests (pfWait)
// stay held. Raises "Invalid channel number", "The specified channel was not open" (without fcAll;
// nothing changes) and "Failed to write block to device" (the nodes are already dropped).
WAVEMIX_API void WaveMixChannelFlush(HMixSession hMixSession, int32_t channel, uint32_t flags);

// Flushes as WaveMixChannelFlush with fcNoRemix, then closes channel, or every open channel with
// fcAll; held requests for a closed channel go back to the pool. Raises the flush's messages.
WAVEMIX_API void WaveMixChannelClose(HMixSession hMixSession, int32_t channel, uint32_t flags);

// Drops every node and held request that plays wave, without messages and without re-mix (blocks
// at the device play out; they hold copies of the samples), then releases the wave's samples and
// record: the pointer is invalid afterwards. Raises "The given pointer was not valid" (null wave).
WAVEMIX_API void WaveMixUnloadWave(HMixSession hMixSession, LoadedWave* wave);

// Releases the device, closes every channel, gives every node back to the pool and frees the
// session record; the handle is invalid afterwards. Loaded waves stay the caller's.
WAVEMIX_API void WaveMixEndSession(HMixSession hMixSession);

// The banner naming this mixer and its version, for a program's about text or log. Any thread.
WAVEMIX_API const char* WaveMixVersion();
