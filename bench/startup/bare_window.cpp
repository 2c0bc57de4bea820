// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What a Qt Widgets window costs at the least: the game's size, one Japanese label, one button.
// Built with GAME_FONTS (and linked with SDL2, as the game is), it also draws a label in each of
// the three IPA families the game's layout needs: what no game that looks like ours can save.
//   bare_window [milliseconds]   with a period, the whole window is repainted that often
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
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
  QTimer repaint;
  if (argc > 1) {
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.repaint(); });
    repaint.start(QString::fromLocal8Bit(argv[1]).toInt());
  }
  window.show();
  return QApplication::exec();
}
