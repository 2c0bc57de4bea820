// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What a Qt Widgets window costs at the least: the game's size, one Japanese label, one button.
// Built with GAME_FONTS (and linked with SDL2, as the game is), it also draws a label in each of
// the three IPA families the game's layout needs: what no game that looks like ours can save.
//   bare_window [milliseconds]                 with a period, the whole window is repainted that often
//   bare_window --label-every <milliseconds>   only a 273 x 16 line where the game's score line is,
//                                              with another number each time
//   bare_window --area-every <milliseconds>    only the 273 x 200 picture area, by turns black and a
//                                              picture at one of three places, as the title does
// The last two are the least that the game's refresh and its title animation must repaint, and
// they are painted the cheapest way Qt offers.
// Built with GAME_SOUND as well, it holds the sound device open from before its window shows, as
// the game does from its start so that a cue is heard at once: the same format (8-bit mono at
// 11025 Hz) and the same 128 frames a callback, playing silence. That device's own thread is what
// no game that plays its cues that soon can save.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstring>
#ifdef GAME_SOUND
#include <SDL.h>
#endif

namespace {

// Paints every pixel it covers itself, so nothing beneath it is painted first.
class PictureArea : public QWidget {
 public:
  explicit PictureArea(QWidget* parent) : QWidget(parent), picture_(273, 200, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(0, 0, 273, 200);
    for (int y = 0; y < picture_.height(); ++y)
      for (int x = 0; x < picture_.width(); ++x) picture_.setPixel(x, y, qRgb(x, y, (x * y) & 255));
  }

  void nextFrame() {
    static constexpr std::array<QPoint, 3> kPlaces = {QPoint(0, 0), QPoint(-5, 0), QPoint(0, -5)};
    black_ = !black_;
    if (!black_) at_ = kPlaces[++turn_ % kPlaces.size()];
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!black_) painter.drawImage(at_, picture_);
  }

 private:
  QImage picture_;
  QPoint at_;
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
  QLabel label(QStringLiteral("ザムリザムリヨルネピア"), &window);
  label.move(10, 10);
#ifdef GAME_FONTS
  label.setFont(QFont(QStringLiteral("IPAPMincho"), 16));
  QLabel gothic(QStringLiteral("ザムリザムリヨルネピア"), &window);
  gothic.setFont(QFont(QStringLiteral("IPAGothic"), 16));
  gothic.move(10, 60);
  QLabel proportionalGothic(QStringLiteral("ザムリザムリヨルネピア"), &window);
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
  return QApplication::exec();
}
