// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/layout_button.h"

#include "game/widgets/glyph.h"

QPushButton* CreateButton(QWidget* parent, const QString& name, const QRect& geometry,
                          const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // Outside a dialog this only makes Enter click the focused button.
  button->setAutoDefault(true);
  return button;
}

QPushButton* CreateGlyphButton(QWidget* parent, const QString& name, const QRect& geometry,
                               const std::filesystem::path& glyphFile) {
  QPushButton* button = CreateButton(parent, name, geometry, QString());
  button->setIcon(LoadGlyph(glyphFile));
  button->setIconSize(QSize(24, 24));
  return button;
}
