// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Every text of a translation fits the control that shows it, in the window's own fonts: the
// message area's lines, the status labels, the captions and the buttons. A text fits when it
// stays inside its control, or takes no more room there than the original text does with the
// same numbers (the original's widest numbers overflow some labels by design).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/twister_random.h"
#include "game/cp932.h"
#include "game/game.h"
#include "game/widgets/display_text.h"
#include "game/widgets/layout_label.h"
#include "game/window/keyboard_focus.h"
#include "game/window/main_window.h"
#include "game/shipped_languages.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"
#include "support/fakes.h"

namespace {

// The room a text takes in a label, laid out as the label lays it out.
struct Room {
  int lines = 0;
  int widest = 0;  // pixels of the widest line
};

Room RoomIn(const LayoutLabel& label, const QString& text) {
  QTextOption option(label.horizontalAlignment());
  option.setWrapMode(label.wordWrap() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  Room room;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, label.font());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(label.width());
      room.widest = std::max(room.widest, static_cast<int>(std::ceil(line.naturalTextWidth())));
      ++room.lines;
    }
    layout.endLayout();
  }
  return room;
}

bool Inside(const LayoutLabel& label, const Room& room) {
  return room.widest <= label.width() &&
         room.lines * label.lineHeight() <= label.height() + label.lineHeight() / 2;
}

// A translated text in a label, against the original in the same label.
void ExpectFits(const LayoutLabel& label, const QString& translated, const QString& original) {
  const Room room = RoomIn(label, translated);
  if (Inside(label, room)) return;
  const Room originalRoom = RoomIn(label, original);
  EXPECT_LE(room.lines, originalRoom.lines)
      << label.objectName().toStdString() << ": " << translated.toStdString();
  EXPECT_LE(room.widest, std::max(originalRoom.widest, label.width()))
      << label.objectName().toStdString() << ": " << translated.toStdString();
}

std::vector<std::string> NameLists(const std::string& language) {
  std::vector<std::string> names;
  const std::string folder =
      std::string(ZERU_SOURCE_DIR) + "/data/names/" + (language == "ja" ? "" : language + "/");
  for (const char* list : {"item", "nakama", "reaitem", "name"}) {
    std::ifstream file(folder + list + ".txt");
    for (std::string name; std::getline(file, name);) names.push_back(name);
  }
  return names;
}

// The texts of the language that the status refresh writes, with these values.
std::map<Control, std::string> RefreshTexts(const Catalogue& texts, const tmy& my,
                                            const std::string& mapName) {
  GameState state;
  state.my = my;
  for (std::string& name : state.name_list) name = Sjis(mapName);
  FakeView view;
  TwisterRandom random(1);
  RecordingWaiter waiter;
  Game game(state, view, nullptr, random, waiter, "/zeru", texts);
  game.Timer2Timer();
  std::map<Control, std::string> shown;
  for (Control control :
       {Control::state_l, Control::stage_l, Control::time_l, Control::score_l, Control::hi_l})
    shown[control] = view.text(control);
  return shown;
}

class LanguageFit : public ::testing::TestWithParam<std::string> {
 protected:
  template <typename T>
  T* find(TForm1& form, const char* name) {
    T* widget = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  // One window at a time: the original's texts are read from a window of their own.
  const Catalogue& texts = *ShippedCatalogue(GetParam());
  RuntimeFolder folder;
  std::unique_ptr<TForm1> translated = std::make_unique<GameInWindow>(folder.path(), texts);
};

// The messages typed into the message area: those that stand alone, and the two that end with
// one of a table's texts. The rest are the window's own, the status labels' or the files'.
const std::set<std::string> kNotTyped = {
    "ＯＫ？", "確認", "名前を入力してね", "ＴＲＹ　ＡＧＡＩＮ　！！！", "億", "万", "ﾕｱ･ｽﾃｰﾀｽ",
    "ITEM:%s レアITEM:%s", "仲間:%s人", "MAP【%sのほこら】", "死ぬまで後:%s日", "POINT:%s点",
    "(HI:%s点,▽%sさん)", "■ヨルネピアデータ", "名前：%sさん", "ITEM:%s レア:%s",
    "GOLD:%sG 仲間:%s人 STAGE:%sのほこら", "長すぎる名前を%sバイトまでに切りました: %s の%s行目",
    "ほか%sか所", "はい(&Y)", "いいえ(&N)", "冒険！！！", "このボタン１つで世界の謎を全て解き明かせ!!",
    "ＲｅＳＴＡＲＴ !!!", "魔法で回復！！！", "MPを２消費してHPを１回復する。", "★ショッピング",
    "買い物をするとお金は0になる。高い所持金の状態で買うほど、いい品物が入手可能だ。", "修行(-20G)",
    "修行は1回２０Ｇ必要。１回行えばこのボタンは消える。", "新記録達成！！！", "ENTRY YOUR NAME！！",
    "インターネットランキングにチャレンジしよう!!", "ＴＩＰＳ", "ザムリザムリヨルネピア　ver1.0 ",
    "ﾌｶｸ、ﾌｶｸ、ｺﾉﾎｺﾗﾉ、日ﾉ光果ﾃﾙﾊﾞｼｮﾍ", "ザムリザムリヨルネピア", "－ﾄﾞｺﾏﾃﾞﾂﾂﾞｸﾉﾀﾞﾛｳ ? －2000/04",
    "－created", "－From ", "作：", "　制作：2000年4月　", "ファイル %s が見つかりません",
    "画像ファイル %s を読み込めません", "記録を消す", "「%s」は名前に使えません",
    "その文字は名前に使えません", "名前は半角10文字、全角5文字まで", "新しい記録を保存しました",
    // Told in a question box, which sizes itself.
    "記録「%s」%s点を消しますか？\r消した記録は元に戻せません。",
    // The tips come in a message box, which sizes itself.
    "●得点計算\r\rLV:1000\rﾚｱItem:500\r仲間:400\rMAP:300\rSTR,INT,VIT,ADX:100\rItem:15\r経過時間,HP,MP,"
    "最大HP,"
    "最大MP:10\rGOLD:5"};
const std::string kLevelUp = "なんとレベルアップした!!\r最大Hpと最大Mpが1ずつあがった!";
const std::string kTraining = "１週間、特訓した!!\r";

TEST_P(LanguageFit, EveryTypedMessageFitsTheMessageArea) {
  const LayoutLabel* moji = find<LayoutLabel>(*translated, "moji_l");
  ASSERT_NE(moji, nullptr);
  // The widest name each language's lists give, and numbers as wide as the messages carry: a
  // day's damage and heal, and the widest the rules' 32-bit values can make.
  const auto widestName = [&](const std::string& language) {
    std::string widest;
    for (const std::string& name : NameLists(language))
      if (moji->fontMetrics().horizontalAdvance(QString::fromStdString(name)) >
          moji->fontMetrics().horizontalAdvance(QString::fromStdString(widest)))
        widest = name;
    return Sjis(widest);
  };
  const std::string names[] = {widestName("ja"), widestName(GetParam())};

  std::vector<std::string> messages;
  for (const auto& [key, translation] : texts.entries()) {
    if (key.find('\x04') == std::string::npos && !kNotTyped.count(key)) messages.push_back(key);
  }
  for (const char* number : {"9", "99", "9999", "2147483647"}) {
    for (const std::string& key : messages) {
      const bool named = key.find("【%s】") != std::string::npos || key.rfind("%sが", 0) == 0;
      const auto filled = [&](const Catalogue& language, const std::string& fill) {
        return DisplayText(key.find("%s") == std::string::npos ? language.text(key)
                                                               : Fill(language.text(key), {fill}));
      };
      const QString shown = filled(texts, named ? names[1] : number);
      const QString shownOriginal = filled(Catalogue::Japanese(), named ? names[0] : number);
      ExpectFits(*moji, shown, shownOriginal);
    }
  }
  // The level-up and the training end with one of their tables' texts.
  const std::pair<std::string, std::vector<std::string>> composed[] = {
      {kLevelUp,
       {"", "\r攻撃力が1上がった!!", "\r防御力が1上がった!!", "\r素早さが1上がった!!",
        "\r魔力が1上がった!!"}},
      {kTraining,
       {"最大HPが1増えた!!", "最大MPが1増えた!!", "攻撃力が1増えた!!", "魔力が1増えた!!", "経験値が1増えた",
        "強くなったような気がする", "経験値が3増えた"}}};
  for (const auto& [start, endings] : composed) {
    for (const std::string& ending : endings) {
      ExpectFits(*moji, DisplayText(texts.text(start) + texts.text(ending)),
                 DisplayText(Catalogue::Japanese().text(start) + Catalogue::Japanese().text(ending)));
    }
  }
}

TEST_P(LanguageFit, TheStatusLabelsFitWithTheWidestValues) {
  std::string widestMap[2];
  for (int i = 0; i < 2; ++i) {
    const std::vector<std::string> names = NameLists(i == 0 ? "ja" : GetParam());
    const LayoutLabel* stage = find<LayoutLabel>(*translated, "stage_l");
    for (size_t n = names.size() - 256; n < names.size(); ++n)
      if (stage->fontMetrics().horizontalAdvance(QString::fromStdString(names[n])) >
          stage->fontMetrics().horizontalAdvance(QString::fromStdString(widestMap[i])))
        widestMap[i] = names[n];
  }
  const auto hero = [](int32_t value) {
    tmy my;
    for (int32_t tmy::*field : {&tmy::gold, &tmy::lv, &tmy::max_hp, &tmy::max_mp, &tmy::hp, &tmy::mp,
                                &tmy::str_pt, &tmy::int_pt, &tmy::vit_pt, &tmy::adx_pt, &tmy::item_cnt,
                                &tmy::reaitem_cnt, &tmy::hi_score, &tmy::nakama_cnt, &tmy::days_left})
      my.*field = value;
    my.exp_pt = 0;
    my.hi_name = "WWWWWWWWWW";  // the widest name the record box takes
    return my;
  };
  for (int32_t value : {9, 365, 9999, 999999, 2147483647}) {
    SCOPED_TRACE(value);
    const auto shown = RefreshTexts(texts, hero(value), widestMap[1]);
    const auto shownOriginal = RefreshTexts(Catalogue::Japanese(), hero(value), widestMap[0]);
    for (const char* name : {"state_l", "stage_l", "time_l", "score_l", "hi_l"}) {
      const LayoutLabel* label = find<LayoutLabel>(*translated, name);
      ASSERT_NE(label, nullptr);
      const Control control = name == std::string("state_l")   ? Control::state_l
                              : name == std::string("stage_l") ? Control::stage_l
                              : name == std::string("time_l")  ? Control::time_l
                              : name == std::string("score_l") ? Control::score_l
                                                               : Control::hi_l;
      ExpectFits(*label, DisplayText(shown.at(control)), DisplayText(shownOriginal.at(control)));
    }
  }
  const LayoutLabel* stage = find<LayoutLabel>(*translated, "stage_l");
  ExpectFits(*stage, DisplayText(texts.text("ＴＲＹ　ＡＧＡＩＮ　！！！")),
             DisplayText(Sjis("ＴＲＹ　ＡＧＡＩＮ　！！！")));
}

TEST_P(LanguageFit, TheWindowsCaptionsAndButtonsFit) {
  const char* const labels[] = {"Label10", "Label12", "Label13", "Label1", "moji_l", "state_l"};
  const char* const buttons[] = {"bouken_b", "Button1", "magic_b", "shop_b",
                                 "tokkun_b", "Button2", "Button3"};
  std::map<std::string, QString> originals;
  translated.reset();
  {
    RuntimeFolder originalFolder;
    GameInWindow original(originalFolder.path());
    for (const char* name : labels) originals[name] = find<LayoutLabel>(original, name)->text();
    for (const char* name : buttons) originals[name] = find<QPushButton>(original, name)->text();
  }
  translated = std::make_unique<GameInWindow>(folder.path(), texts);
  for (const char* name : labels) {
    const LayoutLabel* label = find<LayoutLabel>(*translated, name);
    ASSERT_NE(label, nullptr);
    ExpectFits(*label, label->text(), originals[name]);
  }
  for (const char* name : buttons) {
    const QPushButton* button = find<QPushButton>(*translated, name);
    ASSERT_NE(button, nullptr);
    const int room = button->width() - (button->icon().isNull() ? 0 : button->iconSize().width() + 4) - 8;
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    const int originalNeeded = button->fontMetrics().horizontalAdvance(originals[name]);
    EXPECT_LE(needed, std::max(room, originalNeeded)) << name << ": " << button->text().toStdString();
  }
}

// The name field's hints stand in their label, and the focus marker inside the window.
TEST_P(LanguageFit, TheNamesHintsAndTheFocusMarkerFit) {
  LayoutLabel& hint = translated->nameHint();
  const QString letters = QStringLiteral("ë😀€");
  for (const char* text :
       {"「%s」は名前に使えません", "その文字は名前に使えません", "名前は半角10文字、全角5文字まで"}) {
    const QString original = QString::fromUtf8(text).replace(QStringLiteral("%s"), letters);
    const QString shown = QString::fromUtf8(texts.utf8(text)).replace(QStringLiteral("%s"), letters);
    EXPECT_TRUE(Inside(hint, RoomIn(hint, original))) << text;
    ExpectFits(hint, shown, original);
  }
  KeyboardFocus focus(*translated);
  translated->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(translated.get()));
  translated->findChild<QWidget*>(QStringLiteral("BitBtn1"))->setFocus();
  LayoutLabel& marker = translated->focusMarker();
  ASSERT_TRUE(marker.isVisibleTo(translated.get()));
  EXPECT_TRUE(translated->rect().contains(marker.geometry()));
  EXPECT_LE(marker.fontMetrics().horizontalAdvance(marker.text()), marker.width())
      << marker.text().toStdString();
}

std::vector<std::string> Translations() {
  std::vector<std::string> languages = ShippedLanguages();
  languages.erase(languages.begin());  // the original
  return languages;
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageFit, ::testing::ValuesIn(Translations()),
                         [](const auto& info) { return info.param; });

}  // namespace
