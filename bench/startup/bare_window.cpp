// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// What a Qt Widgets window costs at the least: the game's size, one Japanese label, one button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("bare"));
  window.setFixedSize(455, 351);
  QLabel label(QStringLiteral("ザムリザムリヨルネピア"), &window);
  label.move(10, 10);
  QPushButton button(QStringLiteral("冒険！！！"), &window);
  button.move(276, 204);
  window.show();
  return QApplication::exec();
}
