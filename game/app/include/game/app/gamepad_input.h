// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "game/input/pad_buttons.h"

class TForm1;

// Game controllers, through SDL2's game-controller support, as presses on the window's buttons
// (PressPadButton). A thread of its own reads the controllers, also while the window's thread is
// held typing a message, and hands each press to the window's thread in order; there it acts
// once events are handled again, like a click made meanwhile. Controllers may be plugged in and
// out at any time. When SDL's controller support cannot start, the game goes on without it.
class GamepadInput : public QObject {
 public:
  // window, names: outlive this object. back: what the pad's Back does over the game
  // (PressPadButton). confirm: the face button that confirms. names: the letter picker that a
  // press opens over the record entry, or null.
  explicit GamepadInput(const TForm1& window, std::function<void()> back = {},
                        PadConfirm confirm = PadConfirm::South, NamePicker* names = nullptr);

  void setConfirm(PadConfirm confirm) { confirm_ = confirm; }
  ~GamepadInput() override;
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // The controllers in use, as far as the window's thread has been told.
  int attachedPads() const { return attachedPads_; }

 private:
  void readPads();
  void handOver(PadButton pressed);
  void countPad(int change);
  // Writes "zeru: gamepad: <message>" to standard error, the first time only.
  void report(const std::string& message);

  const TForm1& window_;
  const std::function<void()> back_;
  NamePicker* names_;
  PadConfirm confirm_;
  bool started_ = false;
  int attachedPads_ = 0;
  // Written by the constructor before the thread starts, then by the thread alone.
  std::set<std::string> reported_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread reader_;
};
