// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/riff_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "wavemix/regular_file.h"

namespace wavemix {

namespace {

// Every chunk starts with a 4-byte id and a 4-byte size.
constexpr uint64_t kHeaderBytes = 8;  // id and size
// A RIFF chunk's data opens with its 4-byte form type, before its subchunks.
constexpr uint64_t kFormTypeBytes = 4;

// Bytes 01 02 00 00 give 0x0201, which is 513.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

// Offset just past a chunk's data and its pad byte.
uint64_t ChunkEnd(uint64_t dataOffset, uint32_t size) { return dataOffset + size + (size & 1u); }

}  // namespace

RiffReader::~RiffReader() { close(); }

// Goes through OpenRegularFile, so a folder, FIFO or device fails with RIFF_ERR_CANNOTOPEN; only
// ENOENT maps to RIFF_ERR_FILENOTFOUND. The size taken at open bounds every later read.
bool RiffReader::openFile(const char* path) {
  close();
  errorCode_ = 0;
  if (path == nullptr) {
    errorCode_ = RIFF_ERR_FILENOTFOUND;
    return false;
  }
  OpenedFile opened = OpenRegularFile(path);
  if (opened.fd < 0) {
    errorCode_ = opened.error == ENOENT ? RIFF_ERR_FILENOTFOUND : RIFF_ERR_CANNOTOPEN;
    return false;
  }
  fd_ = opened.fd;
  size_ = opened.size;
  position_ = 0;
  open_ = true;
  return true;
}

// Only the pointer is kept, so data must outlive the reader or its next open or close; null is
// accepted only with size 0.
bool RiffReader::openMemory(const uint8_t* data, int64_t size) {
  close();
  errorCode_ = 0;
  if (size < 0 || (data == nullptr && size != 0)) {
    errorCode_ = RIFF_ERR_CANNOTOPEN;
    return false;
  }
  memory_ = data;
  size_ = uint64_t(size);
  position_ = 0;
  open_ = true;
  return true;
}

// Emptying the buffer keeps a later file from being served bytes cached from this one.
void RiffReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  bufferOffset_ = 0;
  bufferLength_ = 0;
  memory_ = nullptr;
  size_ = 0;
  position_ = 0;
  open_ = false;
}

// Retries EINTR and stops short at end of file or on an error, returning the bytes actually read.
size_t RiffReader::readFile(uint64_t offset, uint8_t* out, size_t bytes) {
  size_t done = 0;
  while (done < bytes) {
    ssize_t got = ::pread(fd_, out + done, bytes - done, off_t(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += size_t(got);
  }
  return done;
}

// Reads are clipped to the size known at open: size_ 100, offset 90 and 20 bytes requested give
// 10.
size_t RiffReader::readAt(uint64_t offset, void* buffer, size_t bytes) {
  if (!open_ || offset >= size_) return 0;
  bytes = size_t(std::min<uint64_t>(bytes, size_ - offset));
  auto* out = static_cast<uint8_t*>(buffer);
  if (fd_ < 0) {
    if (bytes != 0) std::memcpy(out, memory_ + offset, bytes);
    return bytes;
  }
  bool inBuffer = offset >= bufferOffset_ && offset < bufferOffset_ + bufferLength_;
  // A read smaller than the buffer refills it from offset; a larger read bypasses it, though its
  // start is still served from the buffer when offset falls inside.
  if (!inBuffer && bytes < kBufferBytes) {
    bufferOffset_ = offset;
    bufferLength_ = readFile(offset, buffer_, kBufferBytes);
    inBuffer = bufferLength_ != 0;
  }
  size_t done = 0;
  if (inBuffer) {
    // Takes what the buffer holds from offset on; whatever lies past the buffer comes straight
    // from the file.
    done = std::min<size_t>(bytes, bufferOffset_ + bufferLength_ - offset);
    std::memcpy(out, buffer_ + (offset - bufferOffset_), done);
  }
  return done + readFile(offset + done, out + done, bytes - done);
}

// Fails when fewer than 8 bytes remain at offset.
bool RiffReader::readHeader(uint64_t offset, uint32_t& id, uint32_t& size) {
  uint8_t header[kHeaderBytes];
  if (readAt(offset, header, sizeof header) != sizeof header) return false;
  id = LittleEndian32(header);
  size = LittleEndian32(header + 4);
  return true;
}

// Scans top-level chunks from offset 0, skipping any that is not a RIFF chunk of formType, and
// leaves position_ past the form type, at the first subchunk.
bool RiffReader::descendRiff(RiffChunk& chunk, uint32_t formType) {
  uint64_t offset = 0;
  while (offset + kHeaderBytes + kFormTypeBytes <= size_) {
    uint32_t id = 0, size = 0;
    if (!readHeader(offset, id, size)) return false;
    uint64_t dataOffset = offset + kHeaderBytes;
    if (id == FOURCC_RIFF) {
      uint8_t type[kFormTypeBytes];
      if (readAt(dataOffset, type, sizeof type) != sizeof type) return false;
      if (LittleEndian32(type) == formType) {
        chunk = RiffChunk{id, size, formType, dataOffset};
        position_ = dataOffset + kFormTypeBytes;
        return true;
      }
    }
    offset = ChunkEnd(dataOffset, size);
  }
  return false;
}

// Searches from position_, not from the parent's start, and leaves position_ at the found chunk's
// data, so a chunk is ascended out of before the next search.
bool RiffReader::findChunk(RiffChunk& chunk, const RiffChunk& parent, uint32_t id) {
  // A parent claiming more than the stream holds ends with the stream.
  uint64_t parentEnd = std::min(parent.dataOffset + parent.cksize, size_);
  // Never starts before the parent's first subchunk, which for a RIFF parent lies past its form
  // type.
  uint64_t offset =
      std::max(position_, parent.dataOffset + (parent.ckid == FOURCC_RIFF ? kFormTypeBytes : 0));
  while (offset + kHeaderBytes <= parentEnd) {
    uint32_t chunkId = 0, size = 0;
    if (!readHeader(offset, chunkId, size)) return false;
    uint64_t dataOffset = offset + kHeaderBytes;
    if (chunkId == id) {
      chunk = RiffChunk{chunkId, size, 0, dataOffset};
      position_ = dataOffset;
      return true;
    }
    offset = ChunkEnd(dataOffset, size);
  }
  return false;
}

// Data at 20 with cksize 5 ends at 26, counting the pad byte.
void RiffReader::ascend(const RiffChunk& chunk) { position_ = ChunkEnd(chunk.dataOffset, chunk.cksize); }

// Advances only by the bytes actually read, which are fewer than asked near the end of the stream.
size_t RiffReader::read(void* buffer, size_t bytes) {
  size_t got = readAt(position_, buffer, bytes);
  position_ += got;
  return got;
}

// Counts to the end of the stream, not to the end of the chunk, and is 0 when the data starts past
// the end.
uint64_t RiffReader::bytesAvailable(const RiffChunk& chunk) const {
  return chunk.dataOffset < size_ ? size_ - chunk.dataOffset : 0;
}

}  // namespace wavemix
