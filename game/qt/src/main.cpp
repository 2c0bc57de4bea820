// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <SDL_hints.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>

#include "game/game.h"
#include "game/qt/layout_fonts.h"
#include "game/qt/run_game.h"
#include "game/qt/title_texts.h"

namespace {

// Before the mixer opens the audio device: desktop volume mixers (PulseAudio, PipeWire) then show
// the game's stream under its name. SDL's environment variables of the same names still win.
void NameTheSoundStream() {
  SDL_SetHint(SDL_HINT_APP_NAME, kApplicationTitle);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, kApplicationTitle);
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Sound effects");
  // SDL has no hint for the icon; the sound server's client library (PulseAudio's, which
  // PipeWire's PulseAudio server also serves) reads it from the environment. 0: keep one set.
  setenv("PULSE_PROP_application.icon_name", kApplicationTitle, 0);
}

// On X11, Qt hands each repainted area to the server through shared memory and then waits for the
// server to be done with it: a round trip per frame, 200 frames a second in the title animation
// and 100 score updates a second in play. Our frames are small (the 273 x 200 picture at most),
// so they go inside the requests instead, which costs the game less CPU. A QT_XCB_NO_MITSHM
// already in the environment is left as it is.
void SendFramesInsideRequests() {
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}

const char* Environment(const char* name) { return std::getenv(name); }

}  // namespace

int main(int argc, char* argv[]) {
  NameTheSoundStream();
  SendFramesInsideRequests();
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  // Wayland compositors find the window's icon through its desktop entry, zeru.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("zeru"));
  InstallFontSubstitutions();

  std::filesystem::path exeDir = QApplication::applicationDirPath().toStdU16String();
  return RunGame(GameFolders::Locate(exeDir, Environment), DisplayOptions{}, [](const DisplayOptions&) {});
}
