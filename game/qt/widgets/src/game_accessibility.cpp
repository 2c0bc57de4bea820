// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/widgets/game_accessibility.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QObject>
#include <QTimer>
#include <cctype>
#include <map>
#include <string>

#include "game/widgets/bar_gauge.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/picture_box.h"
#include "game/widgets/translated_text.h"

namespace {

// The language the factory's objects speak: one game runs in a process.
const Catalogue* shownTexts = &Catalogue::Japanese();
// The catalogue is read on every query, so the one set by InstallGameAccessibility applies to
// interfaces that already exist.
const Catalogue& ShownTexts() { return *shownTexts; }

// Screen readers keep a control's name until they are told it changed; the change itself is not
// spoken unless the control has the focus. The score line changes with every refresh, so changes
// are told at most a few times a second, each time with the text as it is then.
constexpr int kNameChangeMilliseconds = 250;

// Gives the widget a single-shot timer that it owns. A change signal starts the timer only when it
// is idle, so a burst of changes gives one NameChanged event when the interval ends, and readers
// then fetch the text as it is then. For example, changes at 0, 100 and 200 ms give one event at
// 250 ms; a change at 300 ms gives another at 550 ms.
template <class Widget, class Signal>
void TellNameChanges(Widget* widget, Signal changed) {
  // Parented to the widget, so the timer and its connections go away with it.
  auto* pending = new QTimer(widget);
  pending->setSingleShot(true);
  pending->setInterval(kNameChangeMilliseconds);
  QObject::connect(pending, &QTimer::timeout, widget, [widget] {
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  });
  QObject::connect(widget, changed, pending, [pending] {
    if (!pending->isActive()) pending->start();
  });
}

class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(LayoutLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {
    TellNameChanges(label, &LayoutLabel::textChanged);
  }

  // Only the Name text is overridden; the other kinds come from the base class.
  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    const auto* label = static_cast<const LayoutLabel*>(object());
    // A label that stands for another control (the focus marker) carries that control's name.
    return label->accessibleName().isEmpty() ? label->text() : label->accessibleName();
  }
};

// A read-only progress bar: it reports the gauge's raw progress and maximum, not the whole
// percents the bar is drawn in.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit GaugeAccessible(BarGauge* gauge) : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

  // Qt asks for interfaces by type, and this class answers the value interface itself.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
    // Built once, on the first call. Gauges are named by object name, and an unknown gauge gets an
    // empty name. All three names are passed through the current catalogue.
    static const std::map<QString, const char*> kNames = {
        {QStringLiteral("hp_l"), "HP"}, {QStringLiteral("mp_l"), "MP"}, {QStringLiteral("score_ll"), GameText("得点")}};
    auto found = kNames.find(object()->objectName());
    return found == kNames.end() ? QString() : Tr(ShownTexts(), found->second);
  }

  QVariant currentValue() const override { return gauge()->progress(); }
  // The player cannot set the value, so requests to change it are ignored.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return gauge()->maxValue(); }
  // Matches the gauge's own minimum of 0.
  QVariant minimumValue() const override { return 0; }
  QVariant minimumStepSize() const override { return 1; }

 private:
  const BarGauge* gauge() const { return static_cast<const BarGauge*>(object()); }
};

class PictureAccessible : public QAccessibleWidget {
 public:
  explicit PictureAccessible(PictureBox* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {
    TellNameChanges(picture, &PictureBox::fileChanged);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name && kind != QAccessible::Description) return QAccessibleWidget::text(kind);
    // Name and Description are the same words, which are empty for a picture the game does not
    // know.
    return PictureDescription(static_cast<const PictureBox*>(object())->file());
  }
};

// The enlarging screen shows the game's window in a scene, where the widget tree does not reach
// it: the screen lists the window as its one child, and the window names the screen its parent.
QWidget* ShownGame(QObject* screen) {
  // Returns null for anything that is not a view with a scene. Otherwise it returns the widget of
  // the first proxy item found among the scene's items.
  auto* view = qobject_cast<QGraphicsView*>(screen);
  if (view == nullptr || view->scene() == nullptr) return nullptr;
  for (QGraphicsItem* item : view->scene()->items()) {
    if (item->isWidget()) {
      if (auto* proxy = qobject_cast<QGraphicsProxyWidget*>(static_cast<QGraphicsWidget*>(item)))
        return proxy->widget();
    }
  }
  return nullptr;
}

// The reverse link: the first view of the scene that holds the game's proxy, or null when there is
// none.
QWidget* ScreenShowing(const QWidget* game) {
  QGraphicsProxyWidget* proxy = game->graphicsProxyWidget();
  if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) return nullptr;
  return proxy->scene()->views().front();
}

class ScreenAccessible : public QAccessibleWidget {
 public:
  explicit ScreenAccessible(QWidget* screen) : QAccessibleWidget(screen, QAccessible::Window) {}

  // The screen reports the shown game as its only child, or none.
  int childCount() const override { return ShownGame(object()) != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    QWidget* game = ShownGame(object());
    return index == 0 && game != nullptr ? QAccessible::queryAccessibleInterface(game) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // The null check matters when no game is shown: a child with a null object would otherwise
    // equal the null ShownGame and get index 0.
    return child != nullptr && child->object() == ShownGame(object()) && child->object() != nullptr ? 0 : -1;
  }
};

class ShownGameAccessible : public QAccessibleWidget {
 public:
  explicit ShownGameAccessible(QWidget* game) : QAccessibleWidget(game, QAccessible::Client) {}

  // Points readers from the game window up to the screen that shows it, so the tree agrees with
  // ScreenAccessible's child list.
  QAccessibleInterface* parent() const override {
    if (QWidget* screen = ScreenShowing(widget())) return QAccessible::queryAccessibleInterface(screen);
    return QAccessibleWidget::parent();
  }
};

// The interfaces are picked by class name. Null lets Qt fall back to its own interfaces for every
// other class.
QAccessibleInterface* GameAccessibleFactory(const QString& className, QObject* object) {
  if (className == QLatin1String("LayoutLabel")) return new LabelAccessible(static_cast<LayoutLabel*>(object));
  if (className == QLatin1String("BarGauge")) return new GaugeAccessible(static_cast<BarGauge*>(object));
  if (className == QLatin1String("PictureBox")) return new PictureAccessible(static_cast<PictureBox*>(object));
  if (className == QLatin1String("GameScreen")) return new ScreenAccessible(static_cast<QWidget*>(object));
  auto* widget = qobject_cast<QWidget*>(object);
  // Only top-level plain QWidgets that are shown through a graphics proxy are treated as the shown
  // game.
  if (className == QLatin1String("QWidget") && widget != nullptr && widget->isWindow() &&
      widget->graphicsProxyWidget() != nullptr)
    return new ShownGameAccessible(widget);
  return nullptr;
}

}  // namespace

void InstallGameAccessibility(const Catalogue& texts) {
  // The catalogue is kept by address, so it must outlive every query the interfaces answer.
  shownTexts = &texts;
  QAccessible::installFactory(&GameAccessibleFactory);
}

QString PictureDescription(const std::filesystem::path& file) {
  static const std::map<std::string, const char*> kDescriptions = {
      {"title.bmp", GameText("タイトル画面")},
      {"start.bmp", GameText("旅立ちの場面")},
      {"tokkun.bmp", GameText("修行の場面")},
      {"store.bmp", GameText("お店")},
      {"teki.bmp", GameText("敵")},
      {"boss.bmp", GameText("ボス")},
      {"ex.bmp", GameText("ＥＸＴＲＡエネミー")},
      {"hi.bmp", GameText("日暮れ")},
      {"wana2.bmp", GameText("凶暴なワナ")},
      {"wana.bmp", GameText("ワナ")},
      {"kara.bmp", GameText("空の宝箱")},
      {"takara.bmp", GameText("宝箱")},
      {"hokora.bmp", GameText("しんぴのほこら")},
      {"megami.bmp", GameText("女神様の泉")},
      {"majin.bmp", GameText("魔人様の泉")},
      {"vo.bmp", GameText("夢のヴォマクト城")},
      {"black.bmp", GameText("暗闇")},
      {"nakama.bmp", GameText("仲間")},
      {"toki.bmp", GameText("幻の時間城")},
      {"lvup.bmp", GameText("レベルアップ")},
      {"die.bmp", GameText("死")}};
  // The rules name pictures with backslashes ("\cg\teki.bmp"); only the last part counts.
  std::string name = file.generic_string();
  // For example, "\cg\TEKI.BMP" keeps its backslashes in generic_string on Linux, so the name is
  // cut after the last backslash of either kind, leaving "TEKI.BMP", which is lowered to
  // "teki.bmp" and found.
  if (auto cut = name.find_last_of("/\\"); cut != std::string::npos) name.erase(0, cut + 1);
  // Only ASCII letters are lowered, which is enough for the table's names.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auto found = kDescriptions.find(name);
  return found == kDescriptions.end() ? QString() : Tr(ShownTexts(), found->second);
}
