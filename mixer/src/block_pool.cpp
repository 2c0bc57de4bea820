// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The pool of output blocks: made and prepared when the device opens, taken to be filled, given
// back when the device is done with them, freed when it closes.

#include <algorithm>
#include <new>
#include <string>

#include "engine.h"

namespace wavemix::detail {

void AllocBlocks(wavemix::WaveOut& waveOut) {
  const MixerSession& session = *engine.currentSession;
  // All six are made whatever blockCount says.
  for (int i = 0; i < kBlockCount; ++i) {
    MixBlock* block = new (std::nothrow) MixBlock;
    if (block == nullptr) {
      for (int made = i - 1; made >= 0; --made) {
        delete engine.blocks[made];
        engine.blocks[made] = nullptr;
      }
      RaiseMixerError(kNoMemoryMessage);
    }
    block->header.lpData = block->samples;
    block->header.dwBufferLength = static_cast<uint32_t>(session.blockLen);
    block->header.dwFlags = 0;
    block->header.dwLoops = 0;
    block->isFree = 1;
    block->startPos = 0;
    engine.blocks[i] = block;
  }
  for (MixBlock* block : engine.blocks) {
    wavemix::WaveResult result = waveOut.prepareHeader(block->header);
    if (result != wavemix::WAVE_OK) {
      FreeBlocks(&waveOut);
      RaiseMixerError("Unable to prepare wave header #" + std::to_string(result));
    }
    block->header.dwFlags |= wavemix::WHDR_DONE;
  }
}

void FreeBlocks(wavemix::WaveOut* waveOut) {
  for (MixBlock*& block : engine.blocks) {
    if (block == nullptr) continue;
    if (waveOut != nullptr) waveOut->unprepareHeader(block->header);
    delete block;
    block = nullptr;
  }
}

MixBlock* TakeBlock() {
  const MixerSession* session = engine.currentSession;
  if (!session) return nullptr;
  for (int i = 0; i < std::min(session->blockCount, kBlockCount); ++i) {
    MixBlock* block = engine.blocks[i];
    if (!block || !block->isFree) continue;
    block->isFree = 0;
    block->header.dwBufferLength = static_cast<uint32_t>(session->blockLen);
    block->header.lpData = block->samples;
    block->owner = engine.deviceOwner;
    return block;
  }
  return nullptr;
}

void ReleaseBlock(MixBlock* block) { block->isFree = 1; }

}  // namespace wavemix::detail
