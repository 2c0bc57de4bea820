// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// Items are joined with ", " and not quoted, so an empty list prints nothing and the single item
// "a, b" reads like two items.
inline void PrintTo(const QStringList& list, std::ostream* out) { *out << list.join(", ").toStdString(); }
// Prints the top-left corner and then the size: QRect(1, 2, 3, 4) prints "(1, 2) 3x4".
inline void PrintTo(const QRect& r, std::ostream* out) {
  *out << "(" << r.x() << ", " << r.y() << ") " << r.width() << "x" << r.height();
}
inline void PrintTo(const QSize& s, std::ostream* out) { *out << s.width() << "x" << s.height(); }
inline void PrintTo(const QPoint& p, std::ostream* out) { *out << "(" << p.x() << ", " << p.y() << ")"; }
// An invalid colour still prints its components, followed by " invalid".
inline void PrintTo(const QColor& c, std::ostream* out) {
  *out << "RGB(" << c.red() << "," << c.green() << "," << c.blue() << ")" << (c.isValid() ? "" : " invalid");
}
