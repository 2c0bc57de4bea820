// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/window/game_announcer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <utility>

#include "game/widgets/layout_label.h"
#include "game/widgets/translated_text.h"
#include "game/window/main_window.h"

namespace {

// A screen reader reads an announcement's text after it hears of it, maybe behind a burst of
// others (a queued key typed into the name field once per press), so each one stays readable for
// a good while; the cap only bounds a flood.
constexpr auto kAnnouncementReadable = std::chrono::seconds(30);
constexpr std::size_t kMostKeptAnnouncements = 512;

// What screen readers speak at once when it shows, wherever the focus is.
class NotificationAccessible : public QAccessibleObject {
 public:
  NotificationAccessible(QObject* object, QWidget& game, QString text)
      : QAccessibleObject(object), game_(&game), text_(std::move(text)) {}

  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(game_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override { return {}; }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Name || kind == QAccessible::Description ? text_ : QString();
  }
  QRect rect() const override { return game_ ? QRect(game_->mapToGlobal(QPoint(0, 0)), game_->size()) : QRect(); }

 private:
  QPointer<QWidget> game_;
  QString text_;
};

}  // namespace

GameAnnouncer::GameAnnouncer(TForm1& game) : game_(game) {
  connect(&game.messageLine(), &LayoutLabel::textChanged, this, [this] { messageChanged_ = true; });
  connect(&game.mapLine(), &LayoutLabel::textChanged, this, [this] { mapLineChanged_ = true; });
  LayoutLabel* hint = &game.nameHint();
  connect(hint, &LayoutLabel::textChanged, this, [this, hint] {
    if (!hint->text().isEmpty()) announce(hint->text());
  });
}

GameAnnouncer::~GameAnnouncer() = default;

void GameAnnouncer::handlerFinished() {
  QStringList parts;
  const LayoutLabel& message = game_.messageLine();
  if (std::exchange(messageChanged_, false) && !message.text().isEmpty()) parts << message.text();
  const bool entryOpen = game_.control(Control::entry_box)->isVisibleTo(&game_);
  if (entryOpen && !entryWasOpen_) {
    for (const LayoutLabel* label : game_.recordEntryTitle()) parts << label->text();
  }
  // OK writes the map line last, once the record is saved; a save that fails leaves it.
  if (!entryOpen && entryWasOpen_ && mapLineChanged_)
    parts << Tr(game_.language(), "新しい記録を保存しました");
  entryWasOpen_ = entryOpen;
  mapLineChanged_ = false;
  if (!parts.isEmpty()) announce(parts.join(QChar('\n')));
}

void GameAnnouncer::announce(const QString& text) {
  if (heard_) heard_(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent event(&game_, text);
  QAccessible::updateAccessibility(&event);
#else
  auto object = std::make_unique<QObject>(this);
  object->setObjectName(QStringLiteral("announcement"));
  auto* notification = new NotificationAccessible(object.get(), game_, text);
  QAccessible::registerAccessibleInterface(notification);
  QAccessibleEvent event(notification, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&event);
  const auto now = std::chrono::steady_clock::now();
  while (!recent_.empty() &&
         (recent_.size() >= kMostKeptAnnouncements || now - recent_.front().told > kAnnouncementReadable))
    recent_.pop_front();
  recent_.push_back({now, std::move(object)});
#endif
}
