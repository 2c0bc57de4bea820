// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

// The instruction-set paths a kernel family can take, and the one choice of kernel that both the
// mixing and the conversion kernels use: the widest path the processor offers, chosen the first
// time a kernel is asked for, unless a test or benchmark forces a path.

namespace wavemix::detail {

enum class MixPath { kPortable, kSse2, kAvx2, kAvx512bw };

// True when the processor (and its operating system) can run the path.
bool MixPathSupported(MixPath path);
// The widest path the processor can run; every kernel family starts there.
MixPath WidestSupportedPath();
const char* MixPathName(MixPath path);

// One kernel per path, all of the same signature.
template <typename Kernel>
struct KernelsByPath {
  Kernel portable;
  Kernel sse2;
  Kernel avx2;
  Kernel avx512bw;
};

// A kernel family's active kernel. Built by a constexpr constructor, so a `constinit` instance is
// valid before any static constructor runs; the path is then chosen on the first use.
template <typename Kernel>
class KernelChoice {
 public:
  constexpr explicit KernelChoice(KernelsByPath<Kernel> kernels) : kernels_(kernels) {}

  // The kernel of the widest supported path, unless a path has been forced.
  Kernel active() {
    if (active_ == nullptr) unforce();
    return active_;
  }
  MixPath path() {
    active();
    return path_;
  }
  // Uses `path` (which must be supported) from now on.
  void force(MixPath path) {
    path_ = path;
    active_ = of(path);
  }
  void unforce() { force(WidestSupportedPath()); }

 private:
  Kernel of(MixPath path) const {
    switch (path) {
      case MixPath::kSse2:
        return kernels_.sse2;
      case MixPath::kAvx2:
        return kernels_.avx2;
      case MixPath::kAvx512bw:
        return kernels_.avx512bw;
      case MixPath::kPortable:
        break;
    }
    return kernels_.portable;
  }

  KernelsByPath<Kernel> kernels_;
  MixPath path_ = MixPath::kPortable;
  Kernel active_ = nullptr;  // null until the first use chooses
};

}  // namespace wavemix::detail
