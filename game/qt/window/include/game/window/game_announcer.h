// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>

class LayoutLabel;
class TForm1;

// Tells a screen reader, once and whole, what the game has just said: the message once it has
// finished typing, the record entry when it opens and that it stored the record when it closes,
// and each hint of the name field. Letters typed one by one are never told.
class GameAnnouncer : public QObject {
 public:
  explicit GameAnnouncer(TForm1& game);
  ~GameAnnouncer() override;
  GameAnnouncer(const GameAnnouncer&) = delete;
  GameAnnouncer& operator=(const GameAnnouncer&) = delete;

  // A handler of the rules has returned: whatever it typed is whole now.
  void handlerFinished();
  // Tells the text at once.
  void announce(const QString& text);
  // Also hands each announcement to `heard`, as a screen reader would hear it.
  void setListener(std::function<void(const QString&)> heard) { heard_ = std::move(heard); }

 private:
  TForm1& game_;
  std::function<void(const QString&)> heard_;
  bool messageChanged_ = false;
  bool mapLineChanged_ = false;
  bool entryWasOpen_ = false;
  struct Told {
    std::chrono::steady_clock::time_point told;
    std::unique_ptr<QObject> object;
  };
  // Where the toolkit has no announcement event, each is an object a screen reader reads.
  std::deque<Told> recent_;
};
