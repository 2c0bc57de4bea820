// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Fuzzes the code page 932 helpers. Any bytes shown on screen become valid UTF-8; a whole-character
// prefix is never longer than the text and never ends inside a double-byte character; any text
// typed by the player converts or is refused, and what converts shows as text that converts back
// to the same bytes.

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/cp932.h"

namespace {

bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::string shown = Utf8FromCp932(bytes);
  if (!IsValidUtf8(shown)) std::abort();

  const size_t whole = WholeCharactersLength(bytes);
  if (whole > bytes.size() || whole + 1 < bytes.size()) std::abort();
  if (whole < bytes.size() && WholeCharactersLength(bytes.substr(0, whole)) != whole) std::abort();

  const std::optional<std::string> typed = TryCp932FromUtf8(bytes);
  if (typed) {
    const std::optional<std::string> again = TryCp932FromUtf8(Utf8FromCp932(*typed));
    if (!again || *again != *typed) std::abort();
  }
  return 0;
}
