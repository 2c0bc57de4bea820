// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// The layout of the main window: every control at its place, in creation order.
#include <QColor>
#include <utility>

#include "game/widgets/layout_button.h"
#include "game/widgets/layout_fonts.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/name_validator.h"
#include "game/widgets/title_texts.h"
#include "game/widgets/translated_text.h"
#include "game/window/main_window.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kLime(0, 255, 0);
const QColor kFuchsia(255, 0, 255);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

// Counted in CP932 bytes, where a half-width character takes one byte and a full-width character
// two.
constexpr int kNameBytes = 10;  // 5 full-width characters
// How long a refusal hint stays over the credits line.
constexpr int kNameHintMilliseconds = 4000;

}  // namespace

// Siblings stack in creation order, so each control here is drawn above those created before it,
// and KeyboardFocus's CoveredBy reads that same order.
void TForm1::createControls(const std::filesystem::path& exeDir) {
  moji_l =
      listed(Control::moji_l,
             new LayoutLabel(this, "moji_l", {0, 204, 273, 101},
                             {LayoutFont(kPMincho, 16), kWhite, kBlack, true, Qt::AlignLeft}, QString()));
  state_l = listed(Control::state_l, new LayoutLabel(this, "state_l", {276, 0, 177, 201},
                                                     {LayoutFont(kGothic, 16, FontStyle::bold), kLime,
                                                      QColor(0, 0, 160), true, Qt::AlignLeft},
                                                     QString()));
  // The picture takes the top left 273 by 200 area; time_l and stage_l, created after it at rows
  // 172 and 184, are drawn over its bottom edge.
  cg = listed(Control::cg, new PictureBox(this, language_));
  cg->setObjectName("cg");
  cg->setGeometry(0, 0, 273, 200);
  stage_l = listed(Control::stage_l, new LayoutLabel(this, "stage_l", {0, 184, 273, 17},
                                                     {LayoutFont(kPGothic, 13, FontStyle::bold), kFuchsia,
                                                      std::nullopt, false, Qt::AlignRight},
                                                     QString()));
  // score_l and hi_l show these texts as written until the rules set their own.
  score_l =
      listed(Control::score_l, new LayoutLabel(this, "score_l", {0, 308, 273, 16},
                                               {LayoutFont(kPGothic, 16, FontStyle::bold), kBlue,
                                                QColor(180, 180, 218), false, Qt::AlignLeft},
                                               QStringLiteral("It's too Far,Don't remenber yours....")));
  hi_l = listed(
      Control::hi_l,
      new LayoutLabel(
          this, "hi_l", {0, 336, 453, 12},
          {LayoutFont(kPGothic, 12, FontStyle::bold), kNavy, QColor(128, 128, 192), false, Qt::AlignLeft},
          QStringLiteral("whrer is here ? Why am I here ? GO! GO! still destroy my body !!!!!!!!!!!!!!!")));
  // The score gauge sits in the 9 rows between score_l, which ends at row 324, and hi_l, which
  // starts at row 336.
  score_ll = listed(Control::score_ll, new BarGauge(this, {kBlue, QColor(0, 164, 242), QColor()}, 18000, 30));
  score_ll->setObjectName("score_ll");
  score_ll->setGeometry(0, 324, 273, 9);
  time_l = listed(Control::time_l, new LayoutLabel(this, "time_l", {0, 172, 273, 17},
                                                   {LayoutFont(kPGothic, 13, FontStyle::bold), kFuchsia,
                                                    std::nullopt, false, Qt::AlignRight},
                                                   QString()));
  hp_l = listed(
      Control::hp_l,
      new BarGauge(this, {QColor(255, 0, 128), QColor(128, 128, 255), QColor(255, 128, 192)}, 100, 30));
  hp_l->setObjectName("hp_l");
  hp_l->setGeometry(368, 34, 85, 11);
  mp_l = listed(
      Control::mp_l,
      new BarGauge(this, {QColor(128, 0, 255), QColor(128, 128, 255), QColor(255, 128, 192)}, 100, 30));
  mp_l->setObjectName("mp_l");
  mp_l->setGeometry(368, 50, 85, 11);
  // The title picture's holder; it lies outside the client area and is never shown.
  bak = listed(Control::bak, new PictureBox(this, language_));
  bak->setObjectName("bak");
  bak->setGeometry(464, 68, 25, 25);
  bak->hide();

  // The glyph pictures are read from the cg folder beside the executable.
  const std::filesystem::path glyphs = exeDir / "cg";
  const QFont buttonFont = LayoutFont(kPGothic, 13, FontStyle::bold);
  bouken_b = listed(Control::bouken_b,
                    CreateGlyphButton(this, "bouken_b", {276, 204, 177, 33}, glyphs / "glyph_sword.bmp"));
  bouken_b->setFont(buttonFont);
  // The action buttons start disabled; only the game's calls to setEnabled turn them on.
  bouken_b->setEnabled(false);
  Button1 = listed(Control::Button1, CreateButton(this, "Button1", {276, 308, 177, 25}, QString()));
  Button1->setFont(LayoutFont(kPGothic, 13, FontStyle::boldItalic));
  magic_b = listed(Control::magic_b,
                   CreateGlyphButton(this, "magic_b", {276, 240, 177, 33}, glyphs / "glyph_moon.bmp"));
  magic_b->setFont(buttonFont);
  magic_b->setEnabled(false);

  // Its children are the record entry controls, so showing or hiding the box shows or hides all of
  // them together.
  entry_box = listed(Control::entry_box, new QGroupBox(QStringLiteral("NEW RECORD !!!!!"), this));
  entry_box->setObjectName("entry_box");
  entry_box->setGeometry(4, 0, 273, 201);
  entry_box->setFlat(true);
  entry_box->setFont(LayoutFont(kPGothic, 13, FontStyle::boldItalic));
  QPalette boxPalette = entry_box->palette();
  boxPalette.setColor(QPalette::Window, kBlack);
  boxPalette.setColor(QPalette::WindowText, kYellow);
  // A flat group box draws its caption in the Text colour, so both roles are yellow.
  boxPalette.setColor(QPalette::Text, kYellow);  // the caption's colour
  entry_box->setPalette(boxPalette);
  entry_box->setAutoFillBackground(true);
  createEntryBoxContents();
  // Hidden until setVisible(entry_box, true), which first offers the placeholder name.
  entry_box->hide();

  shop_b = listed(Control::shop_b,
                  CreateGlyphButton(this, "shop_b", {276, 276, 177, 29}, glyphs / "glyph_book.bmp"));
  shop_b->setFont(buttonFont);
  shop_b->setEnabled(false);
  // tokkun_b has exactly shop_b's rectangle and is created later, so while both are shown it lies
  // above shop_b, and CoveredBy then keeps shop_b out of the Tab order.
  tokkun_b = listed(Control::tokkun_b,
                    CreateGlyphButton(this, "tokkun_b", {276, 276, 177, 29}, glyphs / "glyph_book.bmp"));
  tokkun_b->setFont(buttonFont);
  tokkun_b->setEnabled(false);
  tokkun_b->hide();
  // Below the client area: never seen, reachable only with Tab.
  BitBtn1 =
      listed(Control::BitBtn1, CreateButton(this, "BitBtn1", {68, 364, 85, 29}, QStringLiteral("BitBtn1")));
  // Not the game's: shown over the window's edge while the focus is on a control beyond it.
  focusMarker_ = new LayoutLabel(
      this, "focus_marker", {68, 338, 85, 13},
      {LayoutFont(kPGothic, 11, FontStyle::bold), kBlack, kYellow, false, Qt::AlignLeft}, QString());
  // Mouse clicks pass through the marker to the controls beneath it.
  focusMarker_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Stays hidden until KeyboardFocus shows it for a focused control that lies outside the window.
  focusMarker_->hide();
}

void TForm1::createEntryBoxContents() {
  const QFont bigFont = LayoutFont(kPGothic, 19, FontStyle::boldItalic);
  const QFont smallFont = LayoutFont(kPGothic, 11, FontStyle::boldItalic);
  // These labels are not listed, so control() cannot reach them; only this window sets their
  // texts.
  Label10 = new LayoutLabel(entry_box, "Label10", {20, 32, 161, 19},
                            {bigFont, kFuchsia, kBlack, false, Qt::AlignLeft}, QString());
  Label12 = new LayoutLabel(entry_box, "Label12", {20, 52, 222, 19},
                            {bigFont, kFuchsia, kBlack, false, Qt::AlignLeft}, QString());
  Label13 = new LayoutLabel(entry_box, "Label13", {4, 176, 129, 29},
                            {smallFont, kFuchsia, std::nullopt, true, Qt::AlignLeft}, QString());
  Label1 = new LayoutLabel(entry_box, "Label1", {4, 128, 265, 29},
                           {smallFont, kFuchsia, std::nullopt, true, Qt::AlignLeft}, QString());

  // The name field is listed, so the rules can read and write it through setText and text.
  entry_l = listed(Control::entry_l, new QLineEdit(entry_box));
  entry_l->setObjectName("entry_l");
  entry_l->setGeometry(48, 92, 177, 27);
  entry_l->setFont(LayoutFont(kPMincho, 21, FontStyle::boldItalic));
  QPalette editPalette = entry_l->palette();
  editPalette.setColor(QPalette::Text, kBlack);
  editPalette.setColor(QPalette::Base, kWhite);
  entry_l->setPalette(editPalette);
  // The validator is a child of entry_l and is deleted with it; its refusals are passed to
  // tellRefusal to show a hint.
  nameValidator_ = new NameValidator(kNameBytes, entry_l);
  nameValidator_->setRefusalListener([this](const NameValidator::Refusal& refusal) { tellRefusal(refusal); });
  entry_l->setValidator(nameValidator_);

  // Neither button is listed; Button3 gets its caption from showTexts, while Button2 keeps this
  // one.
  Button2 = CreateButton(entry_box, "Button2", {168, 172, 101, 25}, QStringLiteral("OK !!!"));
  Button3 = CreateButton(entry_box, "Button3", {168, 144, 101, 25}, QString());
  // Enter in the name stores it, as a player expects of a single field.
  connect(entry_l, &QLineEdit::returnPressed, Button2, &QAbstractButton::click);

  // Not the game's: over the credits line for a moment when the name refuses a letter.
  nameHint_ = new LayoutLabel(entry_box, "name_hint", {4, 120, 265, 22},
                              {smallFont, kYellow, kBlack, true, Qt::AlignLeft}, QString());
  // The hint's rectangle, rows 120 to 142, covers the top of Label1, which starts at row 128.
  nameHint_->hide();
  // Single shot: each refusal restarts the 4 second wait, so the hint disappears that long after
  // the last refusal.
  nameHintTimer_ = new QTimer(this);
  nameHintTimer_->setSingleShot(true);
  nameHintTimer_->setInterval(kNameHintMilliseconds);
  connect(nameHintTimer_, &QTimer::timeout, nameHint_, [this] {
    nameHint_->hide();
    // The text is emptied as well as hidden, so GameAnnouncer, which only announces non-empty
    // text, is not triggered by the hint going away.
    nameHint_->setText(QString());
  });
}

void TForm1::showTexts() {
  setWindowTitle(WindowTitleText(language_));
  // The title's texts until the rules write their own.
  if (!texts_.contains(Control::moji_l)) moji_l->setText(MojiTitleText(language_));
  if (!texts_.contains(Control::state_l)) state_l->setText(StateTitleText(language_));
  const auto caption = [this](QPushButton* button, std::string_view text, std::string_view hint = {}) {
    button->setText(Tr(language_, text));
    if (!hint.empty()) button->setToolTip(Tr(language_, hint));
  };
  caption(bouken_b, GameText("冒険！！！"), GameText("このボタン１つで世界の謎を全て解き明かせ!!"));
  caption(Button1, GameText("ＲｅＳＴＡＲＴ !!!"));
  caption(magic_b, GameText("魔法で回復！！！"), GameText("MPを２消費してHPを１回復する。"));
  caption(shop_b, GameText("★ショッピング"),
          GameText("買い物をするとお金は0になる。高い所持金の状態で買うほど、いい品物が入手可能だ。"));
  caption(tokkun_b, GameText("修行(-20G)"), GameText("修行は1回２０Ｇ必要。１回行えばこのボタンは消える。"));
  caption(Button3, GameText("ＴＩＰＳ"));
  BitBtn1->setAccessibleName(Tr(language_, "記録を消す"));
  Label10->setText(Tr(language_, "新記録達成！！！"));
  Label12->setText(Tr(language_, "ENTRY YOUR NAME！！"));
  Label13->setText(Tr(language_, "インターネットランキングにチャレンジしよう!!"));
  Label1->setText(CreditsLineText(language_));
  // The name offered while the player has not changed it.
  const QString unnamed = TrIn(language_, "record", "？？？？");
  // If the field still holds the placeholder as last shown, it is replaced with the placeholder in
  // the current language; a name the player has typed differs from it and stays.
  if (nameOffered_ && entry_l->text() == unnamedShown_) entry_l->setText(unnamed);
  unnamedShown_ = unnamed;
}

void TForm1::offerName() {
  // Only the first offer writes the placeholder; after that, or after the rules' own name, showing
  // the box again keeps whatever the field holds.
  if (std::exchange(nameOffered_, true)) return;
  entry_l->setText(unnamedShown_);
}

void TForm1::tellRefusal(const NameValidator::Refusal& refusal) {
  QString hint;
  if (!refusal.shown.isEmpty()) {
    // The refused text replaces %s in the translated sentence; with nothing shown, the hint either
    // says the character cannot be used or gives the length limit.
    hint = Tr(language_, "「%s」は名前に使えません").replace(QStringLiteral("%s"), refusal.shown);
  } else if (refusal.unheld) {
    hint = Tr(language_, "その文字は名前に使えません");
  } else {
    hint = Tr(language_, "名前は半角10文字、全角5文字まで");
  }
  // Emptied first, so that the same hint twice is told twice.
  nameHint_->setText(QString());
  nameHint_->setText(hint);
  nameHint_->show();
  nameHintTimer_->start();
}

void TForm1::createTimers() {
  // Timer2 ticks every 10 ms and Timer1 every 3 seconds; both stay stopped until setTimerEnabled
  // starts them.
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(10);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(3000);
  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(5);
  // Timer3, at 5 ms, is the only timer that runs from the start.
  Timer3->start();
}

void TForm1::setTabOrder() {
  // ＴＩＰＳ before OK: the order they are drawn in, top to bottom.
  QWidget* order[] = {bouken_b, Button1, magic_b, entry_l, Button3, Button2, tokkun_b, shop_b, BitBtn1};
  // Links each control to the next in the list; hidden or covered controls stay in the chain, and
  // KeyboardFocus skips them when Tab is pressed.
  for (size_t i = 0; i + 1 < std::size(order); ++i) QWidget::setTabOrder(order[i], order[i + 1]);
}
