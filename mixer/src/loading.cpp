// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// WaveMixLoadWave: reads one PCM sound from a RIFF file, a memory image or a named sound and
// converts it once to the session's output format. Whatever a failed load acquired is released on
// the way out, exactly once: the stream closes with its reader, the record and the sample block
// are owned by smart pointers until the load succeeds.

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine.h"
#include "wavemix/riff_reader.h"

using namespace wavemix::detail;

namespace {

bool IsSoundNumber(const char* nameOrNumber) {
  return (reinterpret_cast<uintptr_t>(nameOrNumber) >> 16) == 0;
}

uint16_t SoundNumber(const char* nameOrNumber) { return uint16_t(reinterpret_cast<uintptr_t>(nameOrNumber)); }

}  // namespace

void SoundModule::add(const std::string& name, std::vector<uint8_t> riffBytes) {
  byName_[name] = std::move(riffBytes);
}

void SoundModule::add(uint16_t number, std::vector<uint8_t> riffBytes) {
  byNumber_[number] = std::move(riffBytes);
}

const std::vector<uint8_t>* SoundModule::find(const char* nameOrNumber) const {
  if (IsSoundNumber(nameOrNumber)) {
    auto found = byNumber_.find(SoundNumber(nameOrNumber));
    return found != byNumber_.end() ? &found->second : nullptr;
  }
  auto found = byName_.find(nameOrNumber);
  return found != byName_.end() ? &found->second : nullptr;
}

namespace {

std::string SoundNameOrNumber(const char* nameOrNumber) {
  return IsSoundNumber(nameOrNumber) ? std::to_string(SoundNumber(nameOrNumber)) : std::string(nameOrNumber);
}

uint16_t Read16(const uint8_t* bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }
uint32_t Read32(const uint8_t* bytes) { return uint32_t(Read16(bytes)) | uint32_t(Read16(bytes + 2)) << 16; }

wavemix::PcmWaveFormat DecodeFormat(const uint8_t (&bytes)[16]) {
  wavemix::PcmWaveFormat format;
  format.wFormatTag = Read16(bytes);
  format.nChannels = Read16(bytes + 2);
  format.nSamplesPerSec = Read32(bytes + 4);
  format.nAvgBytesPerSec = Read32(bytes + 8);
  format.nBlockAlign = Read16(bytes + 12);
  format.wBitsPerSample = Read16(bytes + 14);
  return format;
}

// Opens the source as a RIFF stream and returns the label of the loaded wave. A stream over bytes
// in memory leaves them in `image`.
std::string OpenSource(wavemix::RiffReader& reader, const char* name, const SoundModule* module,
                       uint32_t source, const uint8_t*& image) {
  if (source & wfResource) {
    const std::vector<uint8_t>* bytes = module != nullptr ? module->find(name) : nullptr;
    if (bytes == nullptr) RaiseMixerError("Failed to open \"WAVE\" resource " + SoundNameOrNumber(name));
    if (!reader.openMemory(bytes->data(), int64_t(bytes->size())))
      RaiseMixerError("Failed to open resource, mmioOpen error= " + std::to_string(reader.errorCode()) +
                      ".\rMay need to make sure resource is marked read-write");
    image = bytes->data();
    // A sound given by number is labelled "res#<number>"; one given by name keeps its name.
    return IsSoundNumber(name) ? "res#" + SoundNameOrNumber(name) : std::string(name);
  }
  if (source & wfMemory) {
    MemoryFileInfo info;
    if (name != nullptr) info = *reinterpret_cast<const MemoryFileInfo*>(name);
    bool opened = name != nullptr && reader.openMemory(info.pchBuffer, info.cchBuffer);
    if (!opened) {
      info.wErrorRet = name != nullptr ? reader.errorCode() : wavemix::RIFF_ERR_CANNOTOPEN;
      RaiseMixerError("Failed to open memory file, mmioOpen error=" + std::to_string(info.wErrorRet) +
                      ".\rMay need to make sure memory is read-write");
    }
    image = info.pchBuffer;
    // The descriptor has no text of its own, so memory sounds carry an empty label.
    return std::string();
  }
  if (!reader.openFile(name)) RaiseMixerError(std::string("Failed to open wave file ") + (name ? name : ""));
  return name;
}

// Files up to this size are read whole in one call and walked in memory, so that their data is
// converted where it lies; larger ones are walked on disk chunk by chunk. 16 MiB: 95 s of 16-bit
// stereo at 44100 Hz.
constexpr uint64_t kWholeFileBytes = uint64_t{16} << 20;

bool readFilesWhole = true;

// Moves the reader of an open file onto the file's bytes in memory and returns them, or returns
// null and leaves it on the file: when the file is empty or large, when the memory is short, or
// when the file has shrunk since it was opened. The chunks and their checks are the same either way.
std::unique_ptr<uint8_t[]> ReadWholeFile(wavemix::RiffReader& reader) {
  const uint64_t size = reader.size();
  if (!readFilesWhole || size == 0 || size > kWholeFileBytes) return nullptr;
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size_t(size)]);
  if (!bytes || reader.read(bytes.get(), size_t(size)) != size) return nullptr;
  reader.openMemory(bytes.get(), int64_t(size));
  return bytes;
}

// The most bytes a wave may hold once converted: every cue stays in memory while it is queued,
// and stream positions are signed 32-bit byte counts. 32 MiB is 6 min 20 s at the richest output
// format (44100 Hz stereo, 88200 bytes a second) and 50 min at the default 11025 Hz mono, while a
// 1 Hz source of a few KiB, which the rate stage multiplies by 11025 or more, is refused.
constexpr uint64_t kMaxConvertedBytes = uint64_t{32} << 20;

// The bytes the conversion makes of a data chunk of `bytes`, worked out as it works them out; 0
// for a source format that the conversion refuses with a message of its own.
uint64_t ConvertedBytes(const wavemix::PcmWaveFormat& target, const wavemix::PcmWaveFormat& source,
                        uint64_t bytes) {
  if (source.nChannels == target.nChannels && source.nSamplesPerSec == target.nSamplesPerSec &&
      source.wBitsPerSample == target.wBitsPerSample)
    return bytes;
  if (source.nChannels == 0 || source.nChannels > 2 || source.nSamplesPerSec == 0 ||
      (source.wBitsPerSample != 8 && source.wBitsPerSample != 16))
    return 0;
  uint64_t stage = source.wBitsPerSample != target.wBitsPerSample ? bytes / 2 : bytes;
  const uint64_t from = source.nChannels, to = target.nChannels;
  if (from != to) stage = stage / from * to;
  const uint64_t s = source.nSamplesPerSec, t = target.nSamplesPerSec;
  if (s < t) return stage / to * (t / s) * to;
  if (s > t) return stage / to / ((s + t / 2) / t) * to;
  return stage;
}

}  // namespace

void wavemix::detail::ReadFilesWhole(bool whole) { readFilesWhole = whole; }

LoadedWave* WaveMixLoadWave(HMixSession hMixSession, const char* name, const SoundModule* module,
                            uint32_t source) {
  MixerSession& session = CheckSession(hMixSession);

  // Asked about the output format, not the source's: a device that refuses it fails every load.
  wavemix::WaveOutBackend* waveOut = engine.platform.waveOut;
  if (waveOut == nullptr || waveOut->queryFormat(session.deviceId, session.format) != wavemix::WAVE_OK)
    RaiseMixerError("The waveform device can\xB4t play this format");

  std::unique_ptr<LoadedWave> wave(new (std::nothrow) LoadedWave{});
  if (!wave) RaiseMixerError(kNoMemoryMessage);

  wavemix::RiffReader reader;
  const uint8_t* image = nullptr;
  std::string label = OpenSource(reader, name, module, source, image);
  std::unique_ptr<uint8_t[]> fileBytes;
  if (!(source & (wfResource | wfMemory))) {
    fileBytes = ReadWholeFile(reader);
    image = fileBytes.get();
  }

  wavemix::RiffChunk riff, formatChunk, dataChunk;
  if (!reader.descendRiff(riff, wavemix::MakeFourCC('W', 'A', 'V', 'E')))
    RaiseMixerError("This is not a WAVE file");
  if (!reader.findChunk(formatChunk, riff, wavemix::MakeFourCC('f', 'm', 't', ' ')))
    RaiseMixerError("WAVE file is corrupted");
  // Only the format chunk's own bytes count, never those of the chunk after it.
  uint8_t formatBytes[16];
  if (formatChunk.cksize < sizeof formatBytes ||
      reader.read(formatBytes, sizeof formatBytes) != sizeof formatBytes)
    RaiseMixerError("Failed to read format chunk");
  wave->format = DecodeFormat(formatBytes);
  if (wave->format.wFormatTag != wavemix::WAVE_FORMAT_PCM) RaiseMixerError("The file is not a PCM file");
  reader.ascend(formatChunk);

  if (!reader.findChunk(dataChunk, riff, wavemix::MakeFourCC('d', 'a', 't', 'a')))
    RaiseMixerError("WAVE file has no data chunk");
  if (dataChunk.cksize == 0) RaiseMixerError("The data chunk has no data");
  // A size claiming more than the stream holds is refused before anything that large is allocated.
  if (dataChunk.cksize > reader.bytesAvailable(dataChunk)) RaiseMixerError("Failed to read data chunk");
  if (dataChunk.cksize > uint32_t(INT32_MAX)) RaiseMixerError(kNoMemoryMessage);
  // Refused before anything of that size is allocated.
  const uint64_t convertedBytes = ConvertedBytes(session.format, wave->format, dataChunk.cksize);
  if (convertedBytes > kMaxConvertedBytes)
    RaiseMixerError("The wave " + (label.empty() ? std::string("in memory") : label) + " would take " +
                    std::to_string(convertedBytes) + " bytes converted, more than the " +
                    std::to_string(kMaxConvertedBytes) + " a wave may hold");
  int32_t bytes = int32_t(dataChunk.cksize);
  uint8_t* converted;
  if (image != nullptr) {
    // Already in memory: converted where it lies rather than copied to a block of its own first.
    converted = ConvertSamples(session.format, wave->format, image + dataChunk.dataOffset, bytes);
  } else {
    std::unique_ptr<uint8_t[]> samples(new (std::nothrow) uint8_t[size_t(bytes)]);
    if (!samples) RaiseMixerError(kNoMemoryMessage);
    if (reader.read(samples.get(), size_t(bytes)) != size_t(bytes))
      RaiseMixerError("Failed to read data chunk");
    converted = ConvertWave(session.format, wave->format, samples.release(), bytes);
  }
  reader.close();

  wave->header.lpData = converted;
  wave->header.dwBufferLength = uint32_t(bytes);
  wave->header.dwUser = 0;
  wave->header.dwFlags = 0;
  wave->header.dwLoops = 0;
  std::strncpy(wave->name, label.c_str(), sizeof wave->name - 1);
  return wave.release();
}
