// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The playing queue: the blocks written to the device, oldest first, until it hands them back.

#include <cstdio>

#include "engine.h"

namespace wavemix::detail {

namespace {

void SoundAlarm() {
  if (engine.platform.alarm) {
    engine.platform.alarm();
  } else {
    std::fputs("wavemix: the playing queue of output blocks is inconsistent\n", stderr);
  }
}

bool StandsInPlayingQueue(const MixBlock* block) {
  for (const MixBlock* b = engine.playingHead; b; b = b->nextPlaying) {
    if (b == block) return true;
  }
  return false;
}

}  // namespace

void EnqueueBlock(MixBlock* block) {
  // Appending a block that already stands in the queue would cut the queue or close a cycle, so
  // it is refused after the alarm.
  if (StandsInPlayingQueue(block)) {
    SoundAlarm();
    return;
  }
  block->nextPlaying = nullptr;
  if (!engine.playingHead) {
    engine.playingHead = block;
  } else {
    engine.playingTail->nextPlaying = block;
  }
  engine.playingTail = block;
}

MixBlock* DequeueBlock(MixBlock* block) {
  if (!engine.playingHead) return nullptr;
  if (block == engine.playingHead) {
    engine.playingHead = block->nextPlaying;
    if (!engine.playingHead) engine.playingTail = nullptr;
  } else {
    MixBlock* predecessor = engine.playingHead;
    while (predecessor && predecessor->nextPlaying != block) predecessor = predecessor->nextPlaying;
    if (!predecessor) return nullptr;
    predecessor->nextPlaying = block->nextPlaying;
    if (predecessor->nextPlaying == predecessor) {
      SoundAlarm();
      predecessor->nextPlaying = nullptr;
      engine.playingTail = predecessor;
    }
    if (block == engine.playingTail) engine.playingTail = predecessor;
  }
  block->nextPlaying = nullptr;
  return block;
}

void DequeueAllBlocks() {
  while (MixBlock* head = engine.playingHead) {
    ReleaseBlock(head);
    DequeueBlock(head);
  }
}

}  // namespace wavemix::detail
