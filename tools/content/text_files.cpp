// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "text_files.h"

#include <iconv.h>

#include <QFile>
#include <QList>
#include <cerrno>

#include "whole_file.h"

namespace zeru::content {

bool Utf8ToCp932(const QByteArray& utf8, QByteArray* cp932, QString* error) {
  iconv_t converter = iconv_open("CP932", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    *error = QStringLiteral("this system cannot convert to code page 932");
    return false;
  }
  // iconv takes non-const pointers and advances them, so it works on a copy. Each code page 932
  // character needs at most two bytes and each UTF-8 character takes at least one, so twice the
  // input size leaves room.
  QByteArray input = utf8;
  QByteArray output(utf8.size() * 2 + 16, '\0');
  char* in = input.data();
  size_t in_left = static_cast<size_t>(input.size());
  char* out = output.data();
  size_t out_left = static_cast<size_t>(output.size());
  const size_t result = iconv(converter, &in, &in_left, &out, &out_left);
  // errno is read before iconv_close, which could change it.
  const int failure = errno;
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) {
    // After a failure, `in` points at the text that could not be converted, so the message quotes
    // up to 12 bytes from there.
    const QByteArray rest = QByteArray(in, static_cast<qsizetype>(in_left)).left(12);
    *error = QStringLiteral("no code page 932 form for the text at \"%1\" (%2)")
                 .arg(QString::fromUtf8(rest), QString::fromLocal8Bit(strerror(failure)));
    return false;
  }
  // out_left is the unused part of the buffer, so cutting it off leaves only the converted bytes.
  output.truncate(output.size() - static_cast<qsizetype>(out_left));
  *cp932 = output;
  return true;
}

bool ConvertTextFile(const QString& source, const QString& target, int line_count, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1").arg(source);
    return false;
  }
  QByteArray text = in.readAll();
  // A final newline ends the last line rather than starting a new one, so "a\nb\n" counts as two
  // lines.
  if (text.endsWith('\n')) text.chop(1);
  QList<QByteArray> lines = text.split('\n');
  if (lines.size() != line_count) {
    *error = QStringLiteral("%1 has %2 lines; %3 are needed").arg(source).arg(lines.size()).arg(line_count);
    return false;
  }
  QByteArray converted;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    QByteArray line = lines[i];
    // A CR from a CR LF source is removed so the output lines do not end in CR CR LF.
    if (line.endsWith('\r')) line.chop(1);
    QByteArray bytes;
    if (!Utf8ToCp932(line, &bytes, error)) {
      *error = QStringLiteral("%1 line %2: %3").arg(source).arg(i + 1).arg(*error);
      return false;
    }
    converted += bytes;
    converted += "\r\n";
  }
  if (!SaveWholeFile(target, converted.constData(), converted.size())) {
    *error = QStringLiteral("cannot write %1").arg(target);
    return false;
  }
  return true;
}

}  // namespace zeru::content
