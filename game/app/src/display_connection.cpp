// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/display_connection.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

struct HeldMessage {
  QtMsgType type;
  QByteArray file, function, category;
  int line;
  QString text;
};

QtMessageHandler previousHandler = nullptr;
// Qt may start threads of its own while it opens the display; their messages are held here too.
std::mutex heldMessagesMutex;
std::vector<HeldMessage> heldMessages;

[[noreturn]] void GiveUp(const QString& fatalText) {
  std::lock_guard lock(heldMessagesMutex);
  // Qt tells why in the messages before its last words; of those, "Could not load the Qt
  // platform plugin" only says that a plugin gave up, after its reason.
  QStringList reasons;
  for (const HeldMessage& held : heldMessages) {
    QString text = held.text.trimmed();
    if (!text.startsWith(QLatin1String("Could not load the Qt platform plugin")) && !reasons.contains(text))
      reasons << text;
  }
  if (reasons.isEmpty()) reasons << fatalText.section(QLatin1Char('\n'), 0, 0);
  std::fprintf(stderr, "zeru: cannot open a display: %s\n",
               reasons.join(QLatin1String("; ")).toLocal8Bit().constData());
  std::_Exit(1);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) GiveUp(text);
  std::lock_guard lock(heldMessagesMutex);
  heldMessages.push_back({type, context.file, context.function, context.category, context.line, text});
}

}  // namespace

std::string MissingDisplay(const char* (*environment)(const char*)) {
  if (IsSet(environment("QT_QPA_PLATFORM")) || IsSet(environment("DISPLAY")) ||
      IsSet(environment("WAYLAND_DISPLAY")))
    return {};
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

DisplayOpeningGuard::DisplayOpeningGuard() { previousHandler = qInstallMessageHandler(HoldMessage); }

DisplayOpeningGuard::~DisplayOpeningGuard() {
  qInstallMessageHandler(previousHandler);
  std::lock_guard lock(heldMessagesMutex);
  for (const HeldMessage& held : heldMessages) {
    QMessageLogContext context(held.file.constData(), held.line, held.function.constData(),
                               held.category.constData());
    previousHandler(held.type, context, held.text);
  }
  heldMessages.clear();
}
