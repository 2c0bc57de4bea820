// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/wave_out_memory.h"

#include <algorithm>
#include <cstring>

namespace wavemix {

namespace {

// Two formats match only when all six PCM fields are equal.
bool SameFormat(const PcmWaveFormat& a, const PcmWaveFormat& b) {
  return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
         a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
         a.wBitsPerSample == b.wBitsPerSample;
}

}  // namespace

MemoryDeviceDescription MemoryDeviceDescription::named(const std::string& name, uint16_t channels,
                                                       bool synchronous) {
  MemoryDeviceDescription described;
  // At most one byte less than the field is copied, so a name as long as szPname or longer is cut
  // and its terminator still fits.
  std::size_t kept = std::min(name.size(), sizeof described.caps.szPname - 1);
  std::memcpy(described.caps.szPname, name.data(), kept);
  described.caps.szPname[kept] = '\0';
  described.caps.wChannels = channels;
  // Sync support is advertised only when asked for; otherwise dwSupport is zero.
  described.caps.dwSupport = synchronous ? WAVECAPS_SYNC : 0;
  return described;
}

bool MemoryDeviceDescription::accepts(const PcmWaveFormat& format) const {
  // An empty accepted list means the device takes any format.
  if (acceptedFormats.empty()) return true;
  return std::any_of(acceptedFormats.begin(), acceptedFormats.end(),
                     [&format](const PcmWaveFormat& accepted) { return SameFormat(accepted, format); });
}

// ---- Device ----------------------------------------------------------------------------------

MemoryWaveOut::MemoryWaveOut(MemoryWaveOutBackend& backend, int deviceId, const PcmWaveFormat& format,
                             NoticeWindows& windows, WindowHandle callbackWindow)
    : backend_(backend),
      deviceId_(deviceId),
      format_(format),
      windows_(windows),
      callbackWindow_(callbackWindow) {}

// A close is untidy when blocks are still held or headers are still prepared. open_ is cleared
// only if it still points at this device.
MemoryWaveOut::~MemoryWaveOut() {
  ++backend_.closes_;
  if (held_.count() != 0 || prepared_ != 0) ++backend_.untidyCloses_;
  if (backend_.open_ == this) backend_.open_ = nullptr;
}

WaveResult MemoryWaveOut::prepareHeader(WaveHeader& header) {
  const MemoryDeviceDescription* described = backend_.find(deviceId_);
  // The injected error starts after preparesBeforeFailure successful calls. With 2, the first two
  // succeed and the third fails. A failing call does not count, so every later call also fails. An
  // unknown device ID gets no injection.
  if (described != nullptr && described->prepareError != WAVE_OK &&
      preparations_ >= described->preparesBeforeFailure) {
    return described->prepareError;
  }
  ++preparations_;
  // prepared_ counts headers, not calls, so preparing one header twice counts once.
  if ((header.dwFlags & WHDR_PREPARED) == 0) ++prepared_;
  header.dwFlags |= WHDR_PREPARED;
  return WAVE_OK;
}

WaveResult MemoryWaveOut::unprepareHeader(WaveHeader& header) {
  // A held header cannot be unprepared. Unpreparing a header that was never prepared succeeds and
  // leaves prepared_ unchanged.
  if (held_.holds(header)) return WAVE_ERR_STILLPLAYING;
  if ((header.dwFlags & WHDR_PREPARED) != 0) --prepared_;
  header.dwFlags &= ~WHDR_PREPARED;
  return WAVE_OK;
}

WaveResult MemoryWaveOut::write(WaveHeader& header) {
  // The held-blocks refusal comes before the injected write error, so refusedWrites_ counts only
  // writes that would otherwise have been queued.
  if (const WaveResult refusal = held_.refusal(header); refusal != WAVE_OK) return refusal;
  const MemoryDeviceDescription* described = backend_.find(deviceId_);
  if (described != nullptr && described->writeError != WAVE_OK) {
    ++refusedWrites_;
    return described->writeError;
  }

  // The header is queued before onWrite runs, so the callback already sees it as held.
  held_.hold(header);
  if (backend_.recordBytes) {
    // Each record keeps the offset where its bytes start in received_, which holds all written
    // blocks back to back.
    writes_.push_back({&header, received_.size(), header.dwBufferLength});
    received_.insert(received_.end(), header.lpData, header.lpData + header.dwBufferLength);
  }
  if (backend_.onWrite) backend_.onWrite(header);
  return WAVE_OK;
}

void MemoryWaveOut::notify(WaveHeader& lastFinished) {
  // The done notice carries the finished header's address as its second parameter.
  windows_.post(callbackWindow_, MM_WOM_DONE, 0, reinterpret_cast<uintptr_t>(&lastFinished));
}

WaveResult MemoryWaveOut::reset() {
  ++resets_;
  // A reset posts one notice, for the last block it finished, and none when nothing was held.
  if (WaveHeader* last = held_.finishAll()) notify(*last);
  return WAVE_OK;
}

WaveResult MemoryWaveOut::pause() {
  held_.pause();
  return WAVE_OK;
}

WaveResult MemoryWaveOut::restart() {
  held_.restart();
  return WAVE_OK;
}

WaveResult MemoryWaveOut::positionBytes(uint32_t& bytes) {
  bytes = held_.position();
  return WAVE_OK;
}

// Played bytes go to played_ only when recording and output is not lost. While output is lost they
// are counted in playedIntoNothing_ and dropped. Each finished block posts its own notice.
std::size_t MemoryWaveOut::advance(std::size_t bytes) {
  return held_.play(
      bytes,
      [this](const uint8_t* data, std::size_t n) {
        if (outputLost_) {
          playedIntoNothing_ += n;
        } else if (backend_.recordBytes) {
          played_.insert(played_.end(), data, data + n);
        }
      },
      [this](WaveHeader& done) { notify(done); });
}

// Plays exactly what is queued, so every held block finishes.
std::size_t MemoryWaveOut::playAll() { return advance(queuedBytes()); }

// ---- Back-end --------------------------------------------------------------------------------

MemoryWaveOutBackend::MemoryWaveOutBackend() {
  // The backend starts with one device, at ID 0.
  devices.push_back(MemoryDeviceDescription::named("Memory Wave Out"));
}

const MemoryDeviceDescription* MemoryWaveOutBackend::find(int deviceId) const {
  // WAVE_MAPPER resolves to the separate mapper description. Any other ID outside the devices list
  // gives nullptr.
  if (deviceId == WAVE_MAPPER) return &mapper;
  if (deviceId < 0 || static_cast<std::size_t>(deviceId) >= devices.size()) return nullptr;
  return &devices[static_cast<std::size_t>(deviceId)];
}

unsigned MemoryWaveOutBackend::deviceCount() { return static_cast<unsigned>(devices.size()); }

WaveResult MemoryWaveOutBackend::deviceCaps(int deviceId, WaveOutCaps& caps) {
  const MemoryDeviceDescription* described = find(deviceId);
  if (described == nullptr) return WAVE_ERR_BADDEVICEID;
  if (described->capsError != WAVE_OK) return described->capsError;
  caps = described->caps;
  // The terminator is forced on the copy, so a description whose name fills the field still yields
  // a terminated string.
  caps.szPname[sizeof caps.szPname - 1] = '\0';
  return WAVE_OK;
}

WaveResult MemoryWaveOutBackend::queryFormat(int deviceId, const PcmWaveFormat& format) {
  const MemoryDeviceDescription* described = find(deviceId);
  if (described == nullptr) return WAVE_ERR_BADDEVICEID;
  return described->accepts(format) ? WAVE_OK : WAVE_ERR_BADFORMAT;
}

WaveResult MemoryWaveOutBackend::open(std::unique_ptr<WaveOut>& out, int deviceId,
                                      const PcmWaveFormat& format, NoticeWindows& windows,
                                      WindowHandle callbackWindow) {
  const MemoryDeviceDescription* described = find(deviceId);
  if (described == nullptr) return WAVE_ERR_BADDEVICEID;
  // The checks decide precedence: bad ID, then injected open error, then format, then an already
  // open device.
  if (described->openError != WAVE_OK) return described->openError;
  if (!described->accepts(format)) return WAVE_ERR_BADFORMAT;
  // Only one device may be open across the whole backend at a time.
  if (open_ != nullptr) return WAVE_ERR_ALLOCATED;
  auto device =
      std::unique_ptr<MemoryWaveOut>(new MemoryWaveOut(*this, deviceId, format, windows, callbackWindow));
  // open_ is set before ownership passes to the caller, and the device's destructor clears it
  // again.
  open_ = device.get();
  ++opens_;
  out = std::move(device);
  return WAVE_OK;
}

}  // namespace wavemix
