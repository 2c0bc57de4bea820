// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Runs the widget tests offscreen, with a private runtime folder, in one QApplication.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <optional>

#include "common/temporary_folder.h"
#include "game/widgets/layout_fonts.h"
#include "game/widgets/title_texts.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::optional<TemporaryFolder> runtime;
  if (getenv("XDG_RUNTIME_DIR") == nullptr) {
    runtime.emplace("zeru-xdg");
    setenv("XDG_RUNTIME_DIR", runtime->path().c_str(), 1);
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  InstallFontSubstitutions();
  return RUN_ALL_TESTS();
}
