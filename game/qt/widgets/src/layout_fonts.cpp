// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/layout_fonts.h"

// Registers fallback families that Qt uses for three font names when they are missing, and builds
// layout fonts sized in pixels.
void InstallFontSubstitutions() {
  QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
  QFont::insertSubstitution(kPMincho, QStringLiteral("IPAPMincho"));
  QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
}

// boldItalic sets both bold and italic; plain sets neither.
QFont LayoutFont(const QString& family, int pixelHeight, FontStyle style) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setBold(style == FontStyle::bold || style == FontStyle::boldItalic);
  font.setItalic(style == FontStyle::italic || style == FontStyle::boldItalic);
  return font;
}
