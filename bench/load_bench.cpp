// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Loading and converting a 1-second 16-bit stereo 44100 Hz wave to the default 8-bit mono 11025 Hz
// output, beside SDL2's loader and converter and beside a plain read of the same file; and the
// conversion alone on each path of its vector kernels.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "convert_kernels.h"
#include "engine.h"
#include "goal_report.h"
#include "wavemix/queued_notice_windows.h"
#include "wavemix/wave_out_memory.h"

using namespace wavemix::detail;

namespace {

// One second of audio at this rate and layout is 44100 frames of 2 channels at 2 bytes each, so
// kDataBytes is 176400.
constexpr uint32_t kRate = 44100;
constexpr uint16_t kChannels = 2;
constexpr uint32_t kDataBytes = kRate * kChannels * 2;  // one second of 16-bit stereo

// Writes little-endian, low byte first: 0x1234 becomes the bytes 0x34 then 0x12.
void Append16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(uint8_t(value));
  out.push_back(uint8_t(value >> 8));
}
// The low half goes first, so the whole 32-bit value also lands little-endian.
void Append32(std::vector<uint8_t>& out, uint32_t value) {
  Append16(out, uint16_t(value));
  Append16(out, uint16_t(value >> 16));
}
// Copies exactly four characters and no terminator, as a RIFF chunk id needs.
void AppendId(std::vector<uint8_t>& out, const char* id) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(id[i]));
}

// A 440 Hz tone on the left, 660 Hz on the right.
std::vector<uint8_t> ToneWave() {
  std::vector<uint8_t> out;
  AppendId(out, "RIFF");
  // The RIFF size counts everything after this field: "WAVE" (4), the fmt chunk's header (8) and
  // body (16), the data chunk's header (8) and the samples: 4 + 8 + 16 + 8 + 176400 = 176436.
  Append32(out, 4 + 8 + 16 + 8 + kDataBytes);
  AppendId(out, "WAVE");
  AppendId(out, "fmt ");
  Append32(out, 16);
  // Format tag 1 is plain PCM; the fields that follow are channels, rate, bytes per second
  // (176400) and bytes per frame (4).
  Append16(out, 1);
  Append16(out, kChannels);
  Append32(out, kRate);
  Append32(out, kRate * kChannels * 2);
  Append16(out, kChannels * 2);
  Append16(out, 16);
  AppendId(out, "data");
  Append32(out, kDataBytes);
  // Each frame holds the left sample, then the right, interleaved.
  for (uint32_t i = 0; i < kRate; ++i) {
    // The amplitude 12000 stays inside int16_t; going through int16_t to uint16_t keeps a negative
    // sample's two's-complement bits.
    Append16(out, uint16_t(int16_t(12000 * std::sin(2 * M_PI * 440 * i / kRate))));
    Append16(out, uint16_t(int16_t(12000 * std::sin(2 * M_PI * 660 * i / kRate))));
  }
  return out;
}

// Built on the first call; every later call returns the same bytes.
const std::vector<uint8_t>& WaveBytes() {
  static const std::vector<uint8_t> bytes = ToneWave();
  return bytes;
}

// The wave written once to a temporary file that is removed at exit.
const std::string& WavePath() {
  // Stays empty until the first call, which writes the file; later calls only return the name, so
  // the exit handler's own call does not create a second file.
  static std::string path;
  if (path.empty()) {
    char pattern[] = "/tmp/load_bench_XXXXXX";
    int fd = mkstemp(pattern);
    const std::vector<uint8_t>& bytes = WaveBytes();
    // mkstemp has already replaced the X's in pattern; any failure to create the file or a short
    // write stops the program.
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size())) std::abort();
    close(fd);
    path = pattern;
    std::atexit([] { std::remove(WavePath().c_str()); });
  }
  return path;
}

void FreeWave(LoadedWave* wave) {
  delete[] wave->header.lpData;
  delete wave;
}

// A default session (8-bit mono 11025 Hz) on the in-memory device.
struct Session {
  // backend and windows are members, so they exist before the constructor body hands their
  // addresses to the platform.
  Session() {
    MixerPlatform mixerPlatform;
    mixerPlatform.waveOut = &backend;
    mixerPlatform.windows = &windows;
    mixerPlatform.settingsFile = "/nonexistent/WAVEMIX.INI";
    WaveMixSetPlatform(mixerPlatform);
    handle = WaveMixInit();
  }
  // The destructor body runs before the members are destroyed, so the session ends while its
  // device and windows still exist.
  ~Session() { WaveMixEndSession(handle); }
  wavemix::MemoryWaveOutBackend backend;
  wavemix::QueuedNoticeWindows windows;
  HMixSession handle = nullptr;
};

void BM_PlainRead(benchmark::State& state) {
  const char* path = WavePath().c_str();
  for (auto _ : state) {
    int fd = open(path, O_RDONLY);
    struct stat status;
    fstat(fd, &status);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[size_t(status.st_size)]);
    ssize_t got = read(fd, buffer.get(), size_t(status.st_size));
    close(fd);
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(buffer.get());
  }
  // Counts the whole file, 176444 bytes, as the load benchmark does, so both throughputs compare
  // the same work.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(WaveBytes().size()));
}
BENCHMARK(BM_PlainRead);

// The conversion alone, from the data chunk where it lies, as the loader does with a file read
// whole. Argument: the path of the vector kernels (a MixPath).
void BM_ConvertSamples(benchmark::State& state) {
  const auto path = static_cast<MixPath>(state.range(0));
  if (!MixPathSupported(path)) {
    state.SkipWithError("the processor lacks this path");
    return;
  }
  ForceConvertPath(path);
  // Given in the same order as the fmt chunk that ToneWave writes: 8-bit mono at 11025 Hz, 11025
  // bytes a second, one byte a frame.
  wavemix::PcmWaveFormat target{1, 1, 11025, 11025, 1, 8};
  wavemix::PcmWaveFormat source{1, kChannels, kRate, kRate * kChannels * 2, kChannels * 2, 16};
  // 12 bytes of RIFF header, 8 + 16 of fmt chunk and 8 of data header make 44, so data points at
  // the first sample.
  const uint8_t* data = WaveBytes().data() + 44;
  for (auto _ : state) {
    int32_t bytes = int32_t(kDataBytes);
    uint8_t* out = ConvertSamples(target, source, data, bytes);
    benchmark::DoNotOptimize(out);
    delete[] out;
  }
  UnforceConvertPath();
  // Counts only the 176400 source sample bytes, not the file's headers.
  state.SetBytesProcessed(int64_t(state.iterations()) * kDataBytes);
}
// A path the processor lacks ends with an error, and the goal report leaves out runs with errors.
BENCHMARK(BM_ConvertSamples)
    ->ArgName("path")
    ->Arg(int(MixPath::kPortable))
    ->Arg(int(MixPath::kSse2))
    ->Arg(int(MixPath::kAvx2))
    ->Arg(int(MixPath::kAvx512bw));

void BM_WaveMixLoadWaveFromFile(benchmark::State& state) {
  // Opened once, outside the timed loop, so session setup is not measured.
  Session session;
  const char* path = WavePath().c_str();
  for (auto _ : state) {
    LoadedWave* wave = WaveMixLoadWave(session.handle, path, nullptr, wfFile);
    benchmark::DoNotOptimize(wave->header.lpData);
    FreeWave(wave);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(WaveBytes().size()));
}
BENCHMARK(BM_WaveMixLoadWaveFromFile);

void BM_SdlLoadAndConvertFromFile(benchmark::State& state) {
  const char* path = WavePath().c_str();
  for (auto _ : state) {
    SDL_AudioSpec sourceFormat;
    Uint8* wav = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1, &sourceFormat, &wav, &length) == nullptr) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    SDL_AudioCVT cvt;
    SDL_BuildAudioCVT(&cvt, sourceFormat.format, sourceFormat.channels, sourceFormat.freq, AUDIO_U8, 1,
                      11025);
    cvt.len = int(length);
    // SDL converts in place inside cvt.buf, so the buffer is sized len_mult times the input to
    // hold the conversion's intermediate forms.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(size_t(length) * size_t(cvt.len_mult)));
    std::memcpy(cvt.buf, wav, length);
    SDL_ConvertAudio(&cvt);
    int converted = cvt.len_cvt;
    benchmark::DoNotOptimize(converted);
    SDL_free(cvt.buf);
    SDL_FreeWAV(wav);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(WaveBytes().size()));
}
BENCHMARK(BM_SdlLoadAndConvertFromFile);

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  // Example: if a plain read takes 20 µs, our load must take at most 30 µs, and SDL's at least 10
  // times ours.
  return bench::RunWithGoals(argc, argv,
                             {
                                 Goal{"load + convert / plain read of the file", "BM_WaveMixLoadWaveFromFile",
                                      "BM_PlainRead", true, 1.5},
                                 Goal{"SDL load + convert / ours", "BM_SdlLoadAndConvertFromFile",
                                      "BM_WaveMixLoadWaveFromFile", false, 10},
                             });
}
