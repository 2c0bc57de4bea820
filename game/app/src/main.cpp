// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include <SDL_hints.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/command_line.h"
#include "game/app/display_connection.h"
#include "game/app/player_settings.h"
#include "game/app/run_game.h"
#include "game/config_folders.h"
#include "game/error_line.h"
#include "game/game_folders.h"
#include "game/shipped_languages.h"
#include "game/widgets/layout_fonts.h"
#include "game/widgets/title_texts.h"
#include "wavemix/wave_out_sdl.h"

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

// The language the game would play in, as the help names the keys: the command line's, else the
// remembered one. A fault in the settings is told when the game starts, not in the help.
const Catalogue& HelpLanguage(const OptionOverrides& overrides) {
  std::filesystem::path configFolder = PlayerConfigFolder(Environment);
  PlayerSettingsFile settings(configFolder.empty() ? configFolder : configFolder / "zeru.conf",
                              [](const std::string&) {});
  const Catalogue* language = ShippedCatalogue(settings.startOptions(overrides).language);
  return language != nullptr ? *language : Catalogue::Japanese();
}

}  // namespace

int main(int argc, char* argv[]) {
  CommandLine command = ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
  switch (command.action) {
    case CommandLine::Action::kHelp:
      std::fputs(UsageText(HelpLanguage(command.overrides)).c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(VersionText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kRefuse:
      WriteErrorLine(command.error);
      return 2;
    case CommandLine::Action::kRun:
      break;
  }
  if (std::string missing = MissingDisplay(Environment); !missing.empty()) {
    WriteErrorLine("zeru: cannot open a display: " + missing);
    return 1;
  }

  std::filesystem::path exeDir = ExecutableFolder();
  GameFolders folders = GameFolders::Locate(exeDir, Environment);
  std::filesystem::path mixerSettings = MixerSettingsFile(folders.runsFromOwnFolder(exeDir), Environment);
  // Both change the environment, which is safe only while this is the process's one thread.
  NameTheSoundStream();
  wavemix::AskSoundServerBuffer(mixerSettings.string());
  SendFramesInsideRequests();
  // Qt reads options of its own from the command line; ours have been read, so it gets none.
  static int qtArgumentCount = 1;
  std::unique_ptr<QApplication> application;
  {
    DisplayOpeningGuard guard;
    application = std::make_unique<QApplication>(qtArgumentCount, argv);
  }
  QApplication::setApplicationName(QString::fromLatin1(kApplicationTitle));
  // Wayland compositors find the window's icon through its desktop entry, zeru.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("zeru"));
  InstallFontSubstitutions();

  std::filesystem::path configFolder = PlayerConfigFolder(Environment);
  PlayerSettingsFile settings(configFolder.empty() ? configFolder : configFolder / "zeru.conf",
                              WriteErrorLine);
  PlayerOptions options = settings.startOptions(command.overrides);

  return RunGame(std::move(folders), mixerSettings, options,
                 [&settings](const PlayerOptions& changed) { settings.remember(changed); });
}
