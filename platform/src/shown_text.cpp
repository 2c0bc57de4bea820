// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "wavemix/shown_text.h"

#include <cstdint>

namespace wavemix {

namespace {

// Length of the well-formed UTF-8 character at the start of text (shortest form, no surrogates,
// at most U+10FFFF), or 0 when it is not one.
size_t Utf8CharacterLength(std::string_view text, uint32_t& codePoint) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  size_t length;
  uint32_t minimum;
  if (first < 0x80) {
    codePoint = first;
    return 1;
  } else if (first >= 0xC2 && first <= 0xDF) {
    length = 2, minimum = 0x80, codePoint = first & 0x1Fu;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, minimum = 0x800, codePoint = first & 0x0Fu;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, minimum = 0x10000, codePoint = first & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(i) & 0x3Fu);
  }
  if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

bool IsControl(uint32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

// Characters that draw nothing of their own yet change what is shown around them: the bidirectional
// controls (an U+202E turns the rest of a line around), the line and paragraph separators, and the
// invisible format characters (zero-width ones, the byte-order mark, tags).
bool IsInvisibleFormat(uint32_t codePoint) {
  struct Range {
    uint32_t first, last;
  };
  static constexpr Range kRanges[] = {
      {0x00AD, 0x00AD},    // soft hyphen
      {0x061C, 0x061C},    // Arabic letter mark
      {0x180E, 0x180E},    // Mongolian vowel separator
      {0x200B, 0x200F},    // zero-width space, joiners, left-to-right and right-to-left marks
      {0x2028, 0x202E},    // line and paragraph separators, embeddings and overrides
      {0x2060, 0x206F},    // word joiner, invisible operators, isolates, deprecated format characters
      {0xFEFF, 0xFEFF},    // zero-width no-break space (byte-order mark)
      {0xFFF9, 0xFFFB},    // interlinear annotation
      {0xE0000, 0xE007F},  // tags
  };
  for (const Range& range : kRanges)
    if (codePoint >= range.first && codePoint <= range.last) return true;
  return false;
}

void AppendEscaped(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 0x0F];
  }
}

// The first at most `most` bytes of text, not cutting a UTF-8 character in two.
std::string_view Head(std::string_view text, size_t most) {
  size_t end = 0;
  while (end < text.size()) {
    uint32_t codePoint = 0;
    size_t length = Utf8CharacterLength(text.substr(end), codePoint);
    if (length == 0) length = 1;
    if (end + length > most) break;
    end += length;
  }
  return text.substr(0, end);
}

}  // namespace

std::string ShownText(std::string_view text, std::optional<std::string> (*keep)(std::string_view character)) {
  std::string out;
  while (!text.empty()) {
    uint32_t codePoint = 0;
    size_t length = Utf8CharacterLength(text, codePoint);
    std::optional<std::string> kept;
    if (length != 0 && !IsControl(codePoint) && !IsInvisibleFormat(codePoint))
      kept = keep(text.substr(0, length));
    if (length == 0) length = 1;
    if (kept) {
      out += *kept;
    } else {
      AppendEscaped(out, text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string TerminalText(std::string_view bytes) {
  std::string_view head = Head(bytes, kMostShownBytes);
  std::string shown =
      ShownText(head, [](std::string_view character) { return std::optional<std::string>(character); });
  if (head.size() < bytes.size()) shown += "...";
  return shown;
}

}  // namespace wavemix
