// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/name_validator.h"

#include <string>
#include <vector>

#include "game/cp932.h"

namespace {

struct Character {
  QString text;  // one code point: one or two UTF-16 units
  int bytes;     // in code page 932
};

// Input methods on Linux type some characters of code page 932 as other code points than the
// ones the code page converts back to; each is taken as the code page's character meant.
struct TypedAlias {
  char32_t typed;
  char32_t meant;
};
constexpr TypedAlias kTypedAliases[] = {
    {0x301C, 0xFF5E},  // WAVE DASH: 0x8160
    {0x2212, 0xFF0D},  // MINUS SIGN: 0x817C
    {0x2016, 0x2225},  // DOUBLE VERTICAL LINE: 0x8161
    {0x2014, 0x2015},  // EM DASH: 0x815C
    {0x00A2, 0xFFE0},  // CENT SIGN: 0x8191
    {0x00A3, 0xFFE1},  // POUND SIGN: 0x8192
    {0x00AC, 0xFFE2},  // NOT SIGN: 0x81CA
    {0x00A6, 0xFFE4},  // BROKEN BAR: 0xFA55
};

char32_t Meant(char32_t typed) {
  for (const TypedAlias& alias : kTypedAliases)
    if (alias.typed == typed) return alias.meant;
  return typed;
}

}  // namespace

NameValidator::NameValidator(int maxBytes, QObject* parent) : QValidator(parent), maxBytes_(maxBytes) {}

int NameValidator::Cp932Bytes(char32_t codePoint) {
  if (codePoint < 0x20 || codePoint == 0x7F) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;  // half a pair: not a character
  std::string utf8 = QString::fromUcs4(&codePoint, 1).toStdString();
  std::optional<std::string> cp932 = TryCp932FromUtf8(utf8);
  // A character that comes back as another one would be stored as a substitute.
  if (!cp932 || cp932->empty() || Utf8FromCp932(*cp932) != utf8) return 0;
  return static_cast<int>(cp932->size());
}

int NameValidator::Cp932Bytes(const QString& text) {
  int bytes = 0;
  for (char32_t codePoint : text.toUcs4()) bytes += Cp932Bytes(codePoint);
  return bytes;
}

QValidator::State NameValidator::validate(QString& input, int& pos) const {
  const Refusal refusal = keep(input, pos);
  if (refused_ && (refusal.unheld || refusal.tooLong)) refused_(refusal);
  return Acceptable;
}

bool NameValidator::accepts(const QString& name) const {
  QString kept = name;
  int pos = static_cast<int>(kept.size());
  const Refusal refusal = keep(kept, pos);
  return !refusal.unheld && !refusal.tooLong && kept == name;
}

NameValidator::Refusal NameValidator::keep(QString& input, int& pos) const {
  std::vector<Character> kept;
  Refusal refusal;
  int cursor = 0;  // characters of kept before the cursor
  int total = 0;
  for (qsizetype i = 0; i < input.size();) {
    qsizetype units =
        (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) ? 2 : 1;
    char32_t codePoint =
        Meant(units == 2 ? QChar::surrogateToUcs4(input[i], input[i + 1]) : input[i].unicode());
    QString text = QString::fromUcs4(&codePoint, 1);
    int bytes = Cp932Bytes(codePoint);
    if (bytes > 0) {
      kept.push_back({text, bytes});
      total += bytes;
      if (i < pos) ++cursor;
    } else {
      refusal.unheld = true;
      const bool showable = QChar::isPrint(codePoint) && !(codePoint >= 0xD800 && codePoint <= 0xDFFF);
      if (showable && !refusal.shown.contains(text)) refusal.shown += text;
    }
    i += units;
  }
  while (total > maxBytes_ && !kept.empty()) {
    int victim = cursor > 0 ? cursor - 1 : static_cast<int>(kept.size()) - 1;
    total -= kept[victim].bytes;
    kept.erase(kept.begin() + victim);
    if (cursor > victim) --cursor;
    refusal.tooLong = true;
  }
  QString result;
  int resultPos = 0;
  for (int i = 0; i < static_cast<int>(kept.size()); ++i) {
    if (i == cursor) resultPos = static_cast<int>(result.size());
    result += kept[i].text;
  }
  if (cursor == static_cast<int>(kept.size())) resultPos = static_cast<int>(result.size());
  input = result;
  pos = resultPos;
  return refusal;
}
