// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Filling a block from the nodes queued on the eight channels, and writing it to the device.

#include <algorithm>
#include <cstring>

#include "engine.h"

namespace wavemix::detail {

namespace {

// Stream positions widened for the arithmetic of a fill, whose run ends may pass 0x7FFFFFFF; the
// positions kept in records stay 32 bits.
using Position = int64_t;

// The first node at or after `node` whose end lies above `position`, or null.
const PlayNode* FirstUnfinished(const PlayNode* node, Position position) {
  while (node && node->endPos <= position) node = node->next;
  return node;
}

}  // namespace

void FillFreeBlocks() {
  while (FillBlock(TakeBlock(), true)) {
  }
}

bool FillBlock(MixBlock* block, bool write) {
  if (!block || !engine.currentSession) return false;
  MixerSession& session = *engine.currentSession;

  const PlayNode* active[kChannelCount];  // each channel's current node, at most one per channel
  int activeCount = 0;
  Position nextStart = wavemix::kNever;
  for (MixerChannel head : session.channels) {
    if (IsClosed(head)) continue;
    if (const PlayNode* node = FirstUnfinished(head, session.mixPos)) {
      active[activeCount++] = node;
      nextStart = std::min<Position>(nextStart, node->startPos);
    }
  }

  if (activeCount == 0) {
    if (write) ReleaseBlock(block);
    return false;
  }

  const uint8_t* sources[kChannelCount];
  uint8_t* cursor = block->samples;
  Position pos = session.mixPos;
  Position remaining = session.blockLen;
  while (remaining > 0) {
    if (pos < nextStart) {
      const Position n = std::min(remaining, nextStart - pos);
      std::memset(cursor, kSilence, static_cast<size_t>(n));
      cursor += n;
      pos += n;
      remaining -= n;
      continue;
    }

    // The run ends where any listed node starts, ends or wraps to its next pass.
    Position runEnd = pos + remaining;
    int sourceCount = 0;
    for (int i = 0; i < activeCount; ++i) {
      const PlayNode& node = *active[i];
      if (pos < node.startPos) {
        runEnd = std::min<Position>(runEnd, node.startPos);
        continue;
      }
      runEnd = std::min<Position>(runEnd, node.endPos);
      // Every pass ends where the wave does. For a node that plays once this lies beyond its end,
      // so reads stay within the wave whatever the node's end says.
      Position offset = pos - node.startPos;
      if (offset >= node.length) offset = static_cast<uint32_t>(offset) % static_cast<uint32_t>(node.length);
      runEnd = std::min(runEnd, pos + (node.length - offset));
      sources[sourceCount++] = node.samples + offset;
    }

    // A node ending where it starts (a single byte played once) yields an empty run; the advance
    // below then steps past it.
    if (runEnd > pos && sourceCount > 0) {
      const Position n = runEnd - pos;
      MixSources(cursor, sources, sourceCount, static_cast<int>(n));
      cursor += n;
      pos += n;
      remaining -= n;
      if (remaining == 0) break;
    }

    nextStart = wavemix::kNever;
    for (int i = 0; i < activeCount;) {
      if (const PlayNode* node = FirstUnfinished(active[i], pos)) {
        active[i] = node;
        nextStart = std::min<Position>(nextStart, node->startPos);
        ++i;
      } else {
        active[i] = active[--activeCount];
      }
    }
  }

  block->startPos = session.mixPos;
  session.mixPos += session.blockLen;

  if (write) {
    EnqueueBlock(block);
    const bool accepted = session.waveOut && session.waveOut->write(block->header) == wavemix::WAVE_OK;
    if (!accepted) {
      ReleaseBlock(block);
      DequeueBlock(block);
      RaiseMixerError("Failed to write block to device");
    }
  }
  return true;
}

}  // namespace wavemix::detail
