// Block mixing throughput: MixSources on each kernel path the processor has, and FillBlock on the
// path chosen at run time, beside a plain copy of the block and beside SDL's own unsigned 8-bit
// mixing routine applied once per source. Every variant reads the same source bytes.

#include <SDL.h>
#include <benchmark/benchmark.h>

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

// The block that both the fills and the plain copy write, so that they meet the same alignment of
// source and destination.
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
  std::vector<uint8_t> out(kBlockBytes);
  for (auto _ : state) {
    MixSources(out.data(), pointers.data(), sources, length);
    benchmark::DoNotOptimize(out.data());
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
    nodes[i].params.loops = kLoopForever;
    nodes[i].length = kBlockBytes;
    nodes[i].startPos = 0;
    nodes[i].endPos = kNever;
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

// SDL mixes into a buffer that must start as silence, one source per call.
void BM_SdlMixAudioFormat(benchmark::State& state) {
  const int sources = static_cast<int>(state.range(0));
  const int length = static_cast<int>(state.range(1));
  const auto pointers = SourcePointers();
  std::vector<uint8_t> out(kBlockBytes);
  for (auto _ : state) {
    std::memset(out.data(), 128, static_cast<size_t>(length));
    for (int i = 0; i < sources; ++i) {
      SDL_MixAudioFormat(out.data(), pointers[i], AUDIO_U8, static_cast<Uint32>(length), SDL_MIX_MAXVOLUME);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  SetThroughput(state, length);
}

void BlockShapes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"sources", "bytes"});
  for (int length : {2048, 4096}) {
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
BENCHMARK(BM_FillBlock)->Apply(BlockShapes);
BENCHMARK(BM_SdlMixAudioFormat)->ArgNames({"sources", "bytes"})->Args({2, 2048})->Args({8, 2048});
BENCHMARK(BM_Memcpy)->ArgNames({"sources", "bytes"})->Args({1, 2048})->Args({1, 4096});

std::string KernelRun(MixPath path, int sources) {
  return "BM_MixSources/path:" + std::to_string(static_cast<int>(path)) + "/sources:" + std::to_string(sources) +
         "/bytes:2048";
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
      });
}
