// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Block mixing throughput: MixSources on each kernel path the processor has, and FillBlock on the
// path chosen at run time, beside a plain copy of the block and beside SDL's own unsigned 8-bit
// mixing routine applied once per source. Every variant reads the same source bytes.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine.h"
#include "goal_report.h"
#include "mix_kernels.h"

using namespace wavemix::detail;

namespace {

constexpr int kMaxSources = 8;

// Eight source waves of random bytes, long enough for any block.
const std::array<std::vector<uint8_t>, kMaxSources>& SourceBytes() {
  static const auto bytes = [] {
    std::array<std::vector<uint8_t>, kMaxSources> waves;
    std::mt19937 random(1234);
    for (auto& wave : waves) {
      wave.resize(kBlockBytes);
      for (auto& byte : wave) byte = static_cast<uint8_t>(random());
    }
    return waves;
  }();
  return bytes;
}

std::array<const uint8_t*, kMaxSources> SourcePointers() {
  std::array<const uint8_t*, kMaxSources> pointers{};
  for (int i = 0; i < kMaxSources; ++i) pointers[i] = SourceBytes()[i].data();
  return pointers;
}

// The block that every variant writes, so that all meet the same alignment of source and
// destination.
MixBlock& SharedBlock() {
  static const auto block = std::make_unique<MixBlock>();
  return *block;
}

void SetThroughput(benchmark::State& state, int length) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * length);
}

// Arguments: the kernel path (a MixPath), the number of sources and the block length.
void BM_MixSources(benchmark::State& state) {
  const auto path = static_cast<MixPath>(state.range(0));
  const int sources = static_cast<int>(state.range(1));
  const int length = static_cast<int>(state.range(2));
  if (!MixPathSupported(path)) {
    state.SkipWithError("the processor lacks this path");
    return;
  }
  ForceMixPath(path);
  const auto pointers = SourcePointers();
  uint8_t* out = SharedBlock().samples;
  for (auto _ : state) {
    MixSources(out, pointers.data(), sources, length);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  UnforceMixPath();
  SetThroughput(state, length);
}

// A session whose first `sources` channels each hold one endless node over a source wave, so that
// a block is one run of all sources, as in steady playing.
void BM_FillBlock(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  auto session = std::make_unique<MixerSession>();
  MixBlock* block = &SharedBlock();
  std::array<PlayNode, kMaxSources> nodes{};
  for (auto& channel : session->channels) channel = kClosedChannel;
  session->blockLen = length;
  session->blockCount = 1;
  for (int i = 0; i < sources; ++i) {
    nodes[i].params.loops = wavemix::kLoopForever;
    nodes[i].length = kBlockBytes;
    nodes[i].startPos = 0;
    nodes[i].endPos = wavemix::kNever;
    nodes[i].samples = SourceBytes()[i].data();
    session->channels[i] = &nodes[i];
  }
  engine.currentSession = session.get();
  for (auto _ : state) {
    session->mixPos = 0;
    benchmark::DoNotOptimize(FillBlock(block, false));
    benchmark::ClobberMemory();
  }
  engine.currentSession = nullptr;
  SetThroughput(state, length);
}

// The copy that a block of one source amounts to: the source's bytes into a block's samples.
void BM_Memcpy(benchmark::State& state) {
  const int length = static_cast<int>(state.range(1));
  MixBlock* block = &SharedBlock();
  for (auto _ : state) {
    std::memcpy(block->samples, SourceBytes()[0].data(), static_cast<size_t>(length));
    benchmark::DoNotOptimize(block->samples);
    benchmark::ClobberMemory();
  }
  SetThroughput(state, length);
}

// The floor under any kernel: loading every source byte once with the path's vectors, and storing
// one vector per position so that the loads cannot be dropped. Each takes the pointers by value, as
// the kernels copy theirs: a store through the byte pointer `out` could otherwise change them, and
// they would be loaded again for every vector.
using Sources = std::array<const uint8_t*, kMaxSources>;

__attribute__((target("sse2"))) void ReadSources128(uint8_t* out, const Sources sources, int length) {
  for (int at = 0; at + 16 <= length; at += 16) {
    __m128i all = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources[0] + at));
    for (int s = 1; s < kMaxSources; ++s)
      all = _mm_or_si128(all, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sources[s] + at)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), all);
  }
}

__attribute__((target("avx2"))) void ReadSources256(uint8_t* out, const Sources sources, int length) {
  for (int at = 0; at + 32 <= length; at += 32) {
    __m256i all = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources[0] + at));
    for (int s = 1; s < kMaxSources; ++s)
      all = _mm256_or_si256(all, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sources[s] + at)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + at), all);
  }
}

__attribute__((target("avx512bw"))) void ReadSources512(uint8_t* out, const Sources sources, int length) {
  for (int at = 0; at + 64 <= length; at += 64) {
    __m512i all = _mm512_loadu_si512(sources[0] + at);
    for (int s = 1; s < kMaxSources; ++s) all = _mm512_or_si512(all, _mm512_loadu_si512(sources[s] + at));
    _mm512_storeu_si512(out + at, all);
  }
}

// Arguments: the kernel path whose vector width to read with, and the block length.
void BM_ReadSources(benchmark::State& state) {
  const auto path = static_cast<MixPath>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  if (!MixPathSupported(path)) {
    state.SkipWithError("the processor lacks this path");
    return;
  }
  const auto read = path == MixPath::kAvx512bw ? ReadSources512
                    : path == MixPath::kAvx2   ? ReadSources256
                                               : ReadSources128;
  const auto pointers = SourcePointers();
  uint8_t* out = SharedBlock().samples;
  for (auto _ : state) {
    read(out, pointers, length);
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  SetThroughput(state, length);
}

// SDL mixes into a buffer that must start as silence, one source per call.
void BM_SdlMixAudioFormat(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  const auto pointers = SourcePointers();
  uint8_t* out = SharedBlock().samples;
  for (auto _ : state) {
    std::memset(out, 128, static_cast<size_t>(length));
    for (int i = 0; i < sources; ++i) {
      SDL_MixAudioFormat(out, pointers[i], AUDIO_U8, static_cast<Uint32>(length), SDL_MIX_MAXVOLUME);
    }
    benchmark::DoNotOptimize(out);
    benchmark::ClobberMemory();
  }
  SetThroughput(state, length);
}

void BlockShapes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"sources", "bytes"});
  for (int length : {64, 2048, 4096}) {
    for (int sources : {1, 2, 4, 8}) bench->Args({sources, length});
  }
}

void KernelShapes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"path", "sources", "bytes"});
  for (MixPath path : {MixPath::kSse2, MixPath::kAvx2, MixPath::kAvx512bw}) {
    for (int sources : {2, 8}) bench->Args({static_cast<int>(path), sources, 2048});
  }
}

BENCHMARK(BM_MixSources)->Apply(KernelShapes);
BENCHMARK(BM_ReadSources)->ArgNames({"path", "bytes"})->Args({1, 2048})->Args({2, 2048})->Args({3, 2048});
BENCHMARK(BM_FillBlock)->Apply(BlockShapes);
BENCHMARK(BM_SdlMixAudioFormat)->ArgNames({"sources", "bytes"})->Args({2, 2048})->Args({8, 2048});
BENCHMARK(BM_Memcpy)->ArgNames({"sources", "bytes"})->Args({1, 64})->Args({1, 2048})->Args({1, 4096});

std::string KernelRun(MixPath path, int sources) {
  return "BM_MixSources/path:" + std::to_string(static_cast<int>(path)) +
         "/sources:" + std::to_string(sources) + "/bytes:2048";
}

// How far a kernel lies above merely reading its eight sources with the same vectors.
bench::Goal ReadFloor(MixPath path, const std::string& name) {
  bench::Goal floor{"8 sources, " + name + ": ours / reading them", KernelRun(path, 8),
                    "BM_ReadSources/path:" + std::to_string(static_cast<int>(path)) + "/bytes:2048", true, 0};
  floor.reference = true;
  return floor;
}

// What a block fill costs beyond copying its one source: the scan of the channels and the run
// bookkeeping, the same for a block of any length.
bench::Goal FixedCostOfABlock() {
  bench::Goal cost{"1 source, FillBlock - memcpy (64 B)",
                   "BM_FillBlock/sources:1/bytes:64",
                   "BM_Memcpy/sources:1/bytes:64",
                   true,
                   0,
                   "ns"};
  cost.reference = true;
  cost.difference = true;
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  using bench::Goal;
  const std::string sdl2 = "BM_SdlMixAudioFormat/sources:2/bytes:2048";
  const std::string sdl8 = "BM_SdlMixAudioFormat/sources:8/bytes:2048";
  return bench::RunWithGoals(
      argc, argv,
      {
          Goal{"8 sources, AVX-512BW: SDL time / ours", sdl8, KernelRun(MixPath::kAvx512bw, 8), false, 200},
          Goal{"8 sources, AVX2: SDL time / ours", sdl8, KernelRun(MixPath::kAvx2, 8), false, 110},
          Goal{"8 sources, SSE2: SDL time / ours", sdl8, KernelRun(MixPath::kSse2, 8), false, 55},
          Goal{"2 sources, AVX2: SDL time / ours", sdl2, KernelRun(MixPath::kAvx2, 2), false, 60},
          Goal{"1 source, FillBlock / memcpy (2048 B)", "BM_FillBlock/sources:1/bytes:2048",
               "BM_Memcpy/sources:1/bytes:2048", true, 1.10},
          Goal{"1 source, FillBlock / memcpy (4096 B)", "BM_FillBlock/sources:1/bytes:4096",
               "BM_Memcpy/sources:1/bytes:4096", true, 1.10},
          FixedCostOfABlock(),
          ReadFloor(MixPath::kAvx512bw, "AVX-512BW"),
          ReadFloor(MixPath::kAvx2, "AVX2"),
          ReadFloor(MixPath::kSse2, "SSE2"),
      });
}
