// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/catalogue.h"

#include <cstdint>
#include <stdexcept>

#include "game/cp932.h"

namespace {

// The magic word as read little-endian; a catalogue written big-endian reads as its byte-swapped
// form instead.
constexpr uint32_t kMoMagic = 0x950412de;

// Reads a compiled gettext catalogue: a header of 32-bit words, then two tables of (length,
// offset) pairs, the originals' and the translations', in the writer's byte order.
class MoReader {
 public:
  // The first word settles the byte order once, and every later header or table value read through
  // value() follows it.
  explicit MoReader(std::string_view mo) : mo_(mo) {
    if (word(0) == kMoMagic) {
      swapped_ = false;
    } else if (swap(word(0)) == kMoMagic) {
      swapped_ = true;
    } else {
      throw std::invalid_argument("not a compiled gettext catalogue");
    }
  }

  // Header words: the entry count at byte 8, the originals' table offset at 12 and the
  // translations' at 16; entry i lies 8 bytes further per index.
  uint32_t count() const { return value(8); }
  std::string_view original(uint32_t i) const { return string(value(12) + 8 * i); }
  std::string_view translation(uint32_t i) const { return string(value(16) + 8 * i); }

 private:
  // Reverses the four bytes, so 0x11223344 becomes 0x44332211.
  static uint32_t swap(uint32_t w) {
    return (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
  }
  uint32_t word(size_t offset) const {
    // Tested against the bytes remaining rather than as offset + 4, so a huge offset taken from
    // the file cannot wrap around.
    if (offset > mo_.size() || mo_.size() - offset < 4)
      throw std::invalid_argument("truncated gettext catalogue");
    uint32_t w = 0;
    // Takes the bytes from the highest address down, which makes this a little-endian read.
    for (int i = 3; i >= 0; --i)
      w = (w << 8) | static_cast<unsigned char>(mo_[offset + static_cast<size_t>(i)]);
    return w;
  }
  uint32_t value(size_t offset) const { return swapped_ ? swap(word(offset)) : word(offset); }
  std::string_view string(size_t entry) const {
    const size_t length = value(entry);
    const size_t offset = value(entry + 4);
    // The same wrap-free test: the whole string must lie inside the catalogue, or the read throws.
    if (offset > mo_.size() || mo_.size() - offset < length)
      throw std::invalid_argument("truncated gettext catalogue");
    return mo_.substr(offset, length);
  }

  std::string_view mo_;
  bool swapped_ = false;
};

std::string Key(std::string_view original, std::string_view context) {
  if (context.empty()) return std::string(original);
  // A contextual entry is stored under the context, byte 0x04, then the original, as gettext lays
  // such keys out.
  return std::string(context) + '\x04' + std::string(original);
}

}  // namespace

Catalogue::Catalogue(std::string language, std::string_view mo) : language_(std::move(language)) {
  const MoReader reader(mo);
  for (uint32_t i = 0; i < reader.count(); ++i) {
    const std::string_view original = reader.original(i);
    const std::string_view translation = reader.translation(i);
    // The empty original holds the catalogue's header; an empty translation is none.
    if (original.empty() || translation.empty()) continue;
    // textIn converts what it finds with Sjis, so every translation must have a code page 932
    // form; one without it rejects the whole catalogue.
    if (!TryCp932FromUtf8(translation)) {
      throw std::invalid_argument("translation without a code page 932 form: " + std::string(translation));
    }
    entries_.emplace(original, translation);
  }
}

const Catalogue& Catalogue::Japanese() {
  // Built once, on the first call, and shared by every later call.
  static const Catalogue japanese;
  return japanese;
}

std::string_view Catalogue::utf8In(std::string_view context, std::string_view original) const {
  // With no entries, every lookup gives the original back; an unknown original does the same.
  if (entries_.empty()) return original;
  const auto found = entries_.find(Key(original, context));
  return found == entries_.end() ? original : std::string_view(found->second);
}

std::string Catalogue::textIn(std::string_view context, std::string_view original) const {
  return Sjis(utf8In(context, original));
}

std::string Catalogue::format(std::string_view original,
                              std::initializer_list<std::string_view> fills) const {
  // The text is translated before filling, so the placeholders counted are the translation's.
  return Fill(text(original), fills);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> fills) {
  // "%" is never a byte of a double-byte character, so the placeholders are found in the bytes.
  std::string result;
  size_t from = 0;
  for (std::string_view fill : fills) {
    const size_t at = pattern.find("%s", from);
    if (at == std::string::npos) throw std::logic_error("too few placeholders in: " + std::string(pattern));
    result.append(pattern, from, at - from);
    result += fill;
    // Scanning resumes past the placeholder in the pattern, so a fill holding "%s" is never filled
    // in turn; "HP%s" with {"3"} gives "HP3".
    from = at + 2;
  }
  // Placeholders beyond the fills stay in the result as a literal "%s".
  result.append(pattern, from);
  return result;
}
