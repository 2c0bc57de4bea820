// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

#include "game/input/name_picker_window.h"
#include "game/input/stopped_days.h"

class TForm1;

// The letter picker over the record entry, for a player on the pad. It goes on from the name in
// the record's field; its OK puts the name there and presses the record's OK !!!, as a click
// would, and its cancel leaves the field as it was. While it is open the days and the refresh
// stand still and the game takes no click.
class NamePicker : public QObject {
 public:
  explicit NamePicker(TForm1& game);
  ~NamePicker() override;
  NamePicker(const NamePicker&) = delete;
  NamePicker& operator=(const NamePicker&) = delete;

  // Opens the picker, when it is not open already.
  void open();
  // The open picker; null while it is closed.
  NamePickerWindow* window() const { return window_; }

 private:
  TForm1& game_;
  StoppedDays days_;
  QPointer<NamePickerWindow> window_;
};
