// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

// One conversion descriptor per direction and thread, opened on first use and kept.
class Converter {
 public:
  // iconv_open signals failure with (iconv_t)-1, and the thrown error names both encodings.
  Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
    if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::logic_error(std::string("no iconv conversion from ") + from + " to " + to);
    }
  }
  // Only runs for a descriptor that opened, since a failed open throws from the constructor.
  ~Converter() { iconv_close(descriptor_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of input. With replacement set, each byte that starts no valid sequence becomes
  // the replacement; without it, the first such byte ends the conversion with nullopt.
  std::optional<std::string> convert(std::string_view input, const std::string* replacement) {
    // Resets the conversion state so that an earlier call that stopped partway leaves nothing
    // behind.
    iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    std::string output;
    char buffer[256];
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
      char* out = buffer;
      size_t outLeft = sizeof buffer;
      // Each pass writes at most 256 bytes, and whatever was produced is appended before the
      // outcome is checked.
      size_t result = iconv(descriptor_, &in, &inLeft, &out, &outLeft);
      output.append(buffer, out);
      // A full buffer (E2BIG) only means more output is pending, so the loop flushes and goes on;
      // any other failure, such as an invalid sequence or one cut off at the end, stops at the
      // byte `in` points to.
      if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
      if (replacement == nullptr) return std::nullopt;
      output += *replacement;
      // Skips exactly one byte and resumes, so "a\xFFb" converts to "a", the replacement, "b".
      ++in;
      --inLeft;
      iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
  }

 private:
  iconv_t descriptor_;
};

Converter& ToCp932() {
  // Each thread gets its own descriptor because iconv keeps state between calls; it opens on the
  // thread's first use and closes when the thread ends.
  thread_local Converter converter("CP932", "UTF-8");
  return converter;
}

Converter& FromCp932() {
  thread_local Converter converter("UTF-8", "CP932");
  return converter;
}

}  // namespace

std::string Sjis(std::string_view utf8) {
  std::optional<std::string> converted = ToCp932().convert(utf8, nullptr);
  if (!converted) throw std::logic_error("game text without a code page 932 form: " + std::string(utf8));
  return *converted;
}

std::optional<std::string> TryCp932FromUtf8(std::string_view utf8) {
  return ToCp932().convert(utf8, nullptr);
}

size_t WholeCharactersLength(std::string_view cp932) {
  size_t length = 0;
  while (length < cp932.size()) {
    const auto byte = static_cast<unsigned char>(cp932[length]);
    // These ranges mark a lead byte, which always takes the byte after it as its second half.
    const bool leadByte = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    const size_t next = length + (leadByte ? 2 : 1);
    // A lead byte in the last position is left out, so "\x82\xA0\x82" gives 2.
    if (next > cp932.size()) break;
    length = next;
  }
  return length;
}

std::string Utf8FromCp932(std::string_view cp932) {
  static const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
  // With a replacement given, convert never returns nullopt, so the dereference always has a
  // value.
  return *FromCp932().convert(cp932, &kReplacement);
}
