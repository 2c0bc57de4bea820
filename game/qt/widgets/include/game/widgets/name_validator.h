// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QValidator>
#include <functional>
#include <utility>

// Keeps the name edit to what the record file can hold: at most maxBytes bytes of code page 932
// text. A character that code page 932 cannot hold (or a control character, which would break
// the record file's lines) is refused as it is typed or pasted; when an insertion would pass
// the limit, the characters just before the cursor, which are the ones inserted, are cut until
// the text fits, so a long paste keeps its head and a typed character that does not fit is
// refused. A character that Linux input methods type in place of one of code page 932 (the wave
// dash U+301C for U+FF5E, say) is replaced by the code page's own, so that it is stored as the
// character meant.
class NameValidator : public QValidator {
 public:
  // What an edit left out.
  struct Refusal {
    QString shown;         // the refused characters that can be shown, each once, in order
    bool unheld = false;   // a character the record cannot hold was refused
    bool tooLong = false;  // characters were cut to keep to maxBytes
  };

  NameValidator(int maxBytes, QObject* parent);

  State validate(QString& input, int& pos) const override;
  // Whether `name` would be kept whole, as it is: every character held and within maxBytes. Tells
  // the refusal listener nothing.
  bool accepts(const QString& name) const;
  int maxBytes() const { return maxBytes_; }
  // Called from validate whenever it leaves something out, so that the player can be told.
  void setRefusalListener(std::function<void(const Refusal&)> listener) { refused_ = std::move(listener); }

  // Bytes that a character (one code point) takes in code page 932; 0 when it cannot be held.
  static int Cp932Bytes(char32_t codePoint);
  // Bytes that a text takes in code page 932, counting only the characters it can hold.
  static int Cp932Bytes(const QString& text);

 private:
  Refusal keep(QString& input, int& pos) const;

  int maxBytes_;
  std::function<void(const Refusal&)> refused_;
};
