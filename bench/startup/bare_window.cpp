// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What a Qt Widgets window costs at the least: the game's size, one Japanese label, one button.
// Built with GAME_FONTS (and linked with SDL2, as the game is), it also draws a label in each of
// the three IPA families the game's layout needs: what no game that looks like ours can save.
//   bare_window [milliseconds]                 with a period, the whole window is repainted that often
//   bare_window --label-every <milliseconds>   only a 273 x 16 line where the game's score line is,
//                                              with another number each time
//   bare_window --area-every <milliseconds>    only the 273 x 200 picture area, by turns black and
//                                              one of three pictures of its size, as the title does
//                                              with its three stretched copies of the title picture
// The last two are the least that the game's refresh and its title animation must repaint, and
// they are painted the cheapest way Qt offers.
// Built with GAME_SOUND as well, it holds the sound device open from before its window shows, as
// the game does from its start so that a cue is heard at once: the same format (8-bit mono at
// 11025 Hz) and the same 128 frames a callback, playing silence. That device's own thread is what
// no game that plays its cues that soon can save.
// Built with GAME_STACK as well, it also does what the rest of the game's chosen stack does before
// its first frame: it watches for pads (SDL2's game controllers), it reads its labels' texts as
// code page 932 through iconv, and it gives the window the game's icon as the game does, from
// the game's folder named by FLOOR_GAME_FOLDER (compiled with game/qt/window/src/game_icon.cpp).
// With --area-every, that is the floor of the title.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstring>
#if defined(GAME_SOUND) || defined(GAME_STACK)
#include <SDL.h>
#endif
#ifdef GAME_STACK
#include <iconv.h>

#include <filesystem>
#include <string>

#include "game/window/game_icon.h"
#endif

namespace {

// Paints every pixel it covers itself, so nothing beneath it is painted first.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 273, 200);
    for (size_t turn = 0; turn < pictures_.size(); ++turn) {
      QImage& picture = pictures_[turn];
      picture = QImage(size(), QImage::Format_RGB32);
      for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
          line[x] = qRgb(x, y, static_cast<int>((x * y + turn) & 255));
      }
    }
  }

  void nextFrame() {
    black_ = !black_;
    if (!black_) turn_ = (turn_ + 1) % pictures_.size();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (black_) {
      painter.fillRect(rect(), Qt::black);
    } else {
      painter.drawImage(QPoint(0, 0), pictures_[turn_]);
    }
  }

 private:
  std::array<QImage, 3> pictures_;
  bool black_ = true;
  size_t turn_ = 0;
};

#ifdef GAME_SOUND
void HoldSoundDeviceOpen() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || SDL_GetNumAudioDevices(0) <= 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = 11025;
  wanted.format = AUDIO_U8;
  wanted.channels = 1;
  wanted.samples = 128;
  wanted.callback = [](void*, Uint8* stream, int length) {
    std::memset(stream, 128, static_cast<size_t>(length));
  };
  SDL_AudioSpec obtained{};
  if (const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0); device != 0)
    SDL_PauseAudioDevice(device, 0);
}
#endif

#ifdef GAME_STACK
void WatchForPads() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

QString FromCp932(std::string bytes) {
  static const iconv_t converter = iconv_open("UTF-8", "CP932");
  std::string text(bytes.size() * 3, '\0');
  char* in = bytes.data();
  char* out = text.data();
  size_t inLeft = bytes.size();
  size_t outLeft = text.size();
  iconv(converter, &in, &inLeft, &out, &outLeft);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size() - outLeft));
}

#endif

QString LabelText() {
#ifdef GAME_STACK
  return FromCp932(
      "\x83\x55\x83\x80\x83\x8a\x83\x55\x83\x80\x83\x8a\x83\x88\x83\x8b\x83\x6c\x83\x73\x83\x41");
#else
  return QStringLiteral("ザムリザムリヨルネピア");
#endif
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool floor =
      argc > 1 && (std::strcmp(argv[1], "--label-every") == 0 || std::strcmp(argv[1], "--area-every") == 0);
  // A floor is the least any Qt program can do: its frames go inside the X requests, as the
  // game's do, without a round trip for shared memory per frame.
  if (floor) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
#ifdef GAME_SOUND
  HoldSoundDeviceOpen();
#endif
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(455, 351);
  const QString name = LabelText();
  QLabel label(name, &window);
  label.move(10, 10);
#ifdef GAME_FONTS
  label.setFont(QFont(QStringLiteral("IPAPMincho"), 16));
  QLabel gothic(name, &window);
  gothic.setFont(QFont(QStringLiteral("IPAGothic"), 16));
  gothic.move(10, 60);
  QLabel proportionalGothic(name, &window);
  proportionalGothic.setFont(QFont(QStringLiteral("IPAPGothic"), 16));
  proportionalGothic.move(10, 110);
#endif
  QPushButton button(QStringLiteral("冒険！！！"), &window);
  button.move(276, 204);

  QLabel scoreLine(&window);
  scoreLine.setGeometry(0, 308, 273, 16);
  scoreLine.setAutoFillBackground(true);
  QFont scoreFont(QStringLiteral("IPAPGothic"));
  scoreFont.setPixelSize(16);
  scoreFont.setBold(true);
  scoreLine.setFont(scoreFont);
  QTimer repaint;
  const int period = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10;
  if (argc > 1 && std::strcmp(argv[1], "--label-every") == 0) {
    QObject::connect(&repaint, &QTimer::timeout, &scoreLine, [&scoreLine, tick = 0]() mutable {
      scoreLine.setText(QStringLiteral("POINT:%1点").arg(++tick));
    });
    repaint.start(period);
  } else if (argc > 1 && std::strcmp(argv[1], "--area-every") == 0) {
    auto* area = new PictureArea(&window);
    QObject::connect(&repaint, &QTimer::timeout, area, [area] { area->nextFrame(); });
    repaint.start(period);
  } else if (argc > 1) {
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.repaint(); });
    repaint.start(QString::fromLocal8Bit(argv[1]).toInt());
  }
  window.show();
#ifdef GAME_STACK
  // As the game does, once the window is up: the first frame needs neither.
  QTimer::singleShot(0, [] {
    QApplication::setWindowIcon(
        LoadGameIcon(std::filesystem::path(qgetenv("FLOOR_GAME_FOLDER").toStdString())));
    WatchForPads();
  });
#endif
  return QApplication::exec();
}
