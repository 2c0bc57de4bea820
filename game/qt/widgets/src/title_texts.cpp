// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/title_texts.h"

#include "game/widgets/translated_text.h"

namespace {

// Builds the window title, the title-screen lines and the credits line by joining Tr-translated
// pieces with the Latin-1 credit text and runs of blanks and dots.
const QString kCredit = QString::fromLatin1(kMakerCredit);

QString Blanks(int count) { return QStringLiteral(" ").repeated(count); }

// A translation has no full-width blank: two blanks take one's place.
QString FullWidthBlanks(const Catalogue& texts, int count) {
  // In Japanese this gives count ideographic spaces (U+3000); in any other language it gives twice
  // as many ASCII blanks, so 75 becomes 150.
  return texts.isJapanese() ? QString(QChar(0x3000)).repeated(count) : Blanks(2 * count);
}

QString Dots(int count) { return QStringLiteral(".").repeated(count); }

}  // namespace

QString WindowTitleText(const Catalogue& texts) {
  return Tr(texts, "ザムリザムリヨルネピア　ver1.0 ") + kCredit;
}

QString MojiTitleText(const Catalogue& texts) {
  return Tr(texts, "ﾌｶｸ、ﾌｶｸ、ｺﾉﾎｺﾗﾉ、日ﾉ光果ﾃﾙﾊﾞｼｮﾍ") + FullWidthBlanks(texts, 75) + Blanks(5) +
         Tr(texts, "ザムリザムリヨルネピア") + Blanks(9) + QStringLiteral("PRESENTED BY ") + kCredit;
}

QString StateTitleText(const Catalogue& texts) {
  return QStringLiteral("Braver Zamuri-Zamuri") + Blanks(4) + Tr(texts, "－ﾄﾞｺﾏﾃﾞﾂﾂﾞｸﾉﾀﾞﾛｳ ? －2000/04") +
         Blanks(11) + Tr(texts, "－created") + Blanks(11) + Tr(texts, "－From ") + kCredit + Blanks(8) +
         Dots(12) + Blanks(5) + Dots(15) + Blanks(14) + Dots(6) + Blanks(13) + Dots(7) + Blanks(12) +
         Dots(8) + QStringLiteral(" Explorer !!!!!!!!!! Yet,body not broken");
}

// The literal English pieces skip Tr, so they read the same in every language.
QString CreditsLineText(const Catalogue& texts) {
  return Tr(texts, "作：") + kCredit + Tr(texts, "　制作：2000年4月　") + QStringLiteral("Presented by ") +
         kCredit;
}
