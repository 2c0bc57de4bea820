// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Fuzzes the record name's filter with any UTF-16 text and cursor. What it keeps must fit the
// record file: code page 932 text of at most the byte limit, without control characters, the
// cursor inside it; and filtering what it kept changes nothing.

#include <QString>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "game/cp932.h"
#include "game/widgets/name_validator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int maxBytes = data[0] % 16;
  int pos = data[1];
  data += 2;
  size -= 2;
  QString input(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(input.data(), data, (size / 2) * 2);
  pos = input.isEmpty() ? 0 : pos % (static_cast<int>(input.size()) + 1);

  const NameValidator validator(maxBytes, nullptr);
  if (validator.validate(input, pos) == QValidator::Invalid) return 0;

  if (pos < 0 || pos > input.size()) std::abort();
  for (QChar unit : input)
    if (unit.unicode() < 0x20 || unit.unicode() == 0x7F) std::abort();
  const std::optional<std::string> stored = TryCp932FromUtf8(input.toStdString());
  if (!stored || static_cast<int>(stored->size()) > maxBytes) std::abort();

  QString again = input;
  int againPos = pos;
  validator.validate(again, againPos);
  if (again != input) std::abort();
  return 0;
}
