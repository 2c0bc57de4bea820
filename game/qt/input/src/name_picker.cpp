// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/input/name_picker.h"

#include "game/window/main_window.h"

NamePicker::NamePicker(TForm1& game) : game_(game) {}

NamePicker::~NamePicker() { delete window_; }

void NamePicker::open() {
  if (window_ != nullptr) return;
  window_ = new NamePickerWindow(game_.language(), game_.recordNameValidator(), game_.recordNameEdit().text(),
                                 game_.dialogParent());
  ShowOverGame(*window_, game_, days_);
  // After finished: the picker is closed by the time the record's OK shows a box of its own.
  connect(window_, &QDialog::accepted, this, [this] {
    game_.recordNameEdit().setText(window_->name());
    game_.recordOkButton().click();
  });
}
