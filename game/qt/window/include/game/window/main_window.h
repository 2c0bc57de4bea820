// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>

#include "game/catalogue.h"
#include "game/game_view.h"
#include "game/widgets/bar_gauge.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/name_validator.h"
#include "game/widgets/picture_box.h"
#include "game/window/stage.h"

// The main window Form1: every control of the layout and the three timers, shown to the rules as
// their view. It owns widgets only: the game played in it is put together elsewhere and wired to
// its buttons and timers.
class TForm1 : public QWidget, public GameView {
 public:
  // dataFolder: the folder that holds cg/, for the buttons' glyphs; language: the one the game
  // speaks.
  explicit TForm1(const std::filesystem::path& dataFolder, const Catalogue& language = Catalogue::Japanese());
  // The language the game speaks.
  const Catalogue& language() const { return language_; }
  // The catalogue the window was made with now holds another language: the window's own texts
  // take it at once; the texts the rules write take it as they write them next.
  void languageChanged() { showTexts(); }
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  using QWidget::isEnabled;
  using QWidget::isVisible;
  using QWidget::setEnabled;
  using QWidget::setVisible;

  void setText(Control control, const std::string& text) override;
  std::string text(Control control) const override;
  void setFontColor(Control control, Rgb color) override;
  void setGaugeMax(Control gauge, int32_t value) override;
  void setGaugeProgress(Control gauge, int32_t value) override;
  void setEnabled(Control control, bool enabled) override;
  bool isEnabled(Control control) const override;
  void setVisible(Control control, bool visible) override;
  bool isVisible(Control control) const override;
  void moveTo(Control control, int left, int top) override;
  void setTimerEnabled(GameTimer timer, bool enabled) override;
  bool isTimerEnabled(GameTimer timer) const override;
  void loadPicture(Control target, const std::filesystem::path& file) override;
  void setPictureStretch(bool stretch) override;
  void fillPictureBlack(Rect area) override;
  void copyTitle(Rect destination) override;
  void repaintNow() override;
  bool askYesNo(const std::string& question, const std::string& caption) override;
  bool askBeforeErasing(const std::string& question, const std::string& caption) override;
  void showDialog(const std::string& text) override;
  using GameView::showError;
  void showError(const std::string& text, const std::string& about) override;

  // Calm title: the title animation keeps its shake but its black frames are never shown.
  void setCalmTitle(bool calm) { calmTitle_ = calm; }
  // Where the window is seen from now on; null: as a window of its own. The stage outlives the
  // window, or is taken back first.
  void showOn(Stage* stage) { stage_ = stage; }
  // The parent of a window opened over the game: the window on the desktop, never the game inside
  // an enlarging screen, where a child window would be drawn into the picture.
  QWidget* dialogParent();

  QWidget* control(Control control) const;
  QTimer* timer(GameTimer timer) const;
  // A button of the layout; throws std::logic_error for a control that is not one.
  QAbstractButton& button(Control control) const;
  // The record entry's buttons, which the rules never name: OK !!! (Button2) and ＴＩＰＳ (Button3).
  QAbstractButton& recordOkButton() const { return *Button2; }
  QAbstractButton& tipsButton() const { return *Button3; }
  // The record entry's name field and what it lets in.
  QLineEdit& recordNameEdit() const { return *entry_l; }
  const NameValidator& recordNameValidator() const { return *nameValidator_; }
  // The lines others follow: the typed message, the day and map lines over the picture, and the
  // record entry's title lines in the order they read.
  LayoutLabel& messageLine() const { return *moji_l; }
  LayoutLabel& dayLine() const { return *time_l; }
  LayoutLabel& mapLine() const { return *stage_l; }
  QList<const LayoutLabel*> recordEntryTitle() const { return {Label10, Label12}; }
  // What the name field says when it refuses a letter; shown for a few seconds.
  LayoutLabel& nameHint() const { return *nameHint_; }
  // Shown at the window's edge while the keyboard focus is on a control beyond it.
  LayoutLabel& focusMarker() const { return *focusMarker_; }

 private:
  // The layout, in creation order: a later control lies above an earlier one.
  void createControls(const std::filesystem::path& exeDir);
  void createEntryBoxContents();
  // The texts of the layout in the game's language.
  void showTexts();
  void createTimers();
  void setTabOrder();
  void tellRefusal(const NameValidator::Refusal& refusal);
  void offerName();

  // Enters a control of the layout in the table that control() reads, and gives it back.
  template <class Widget>
  Widget* listed(Control which, Widget* widget) {
    controls_.at(static_cast<std::size_t>(which)) = widget;
    return widget;
  }

  PictureBox* picture(Control target) const;
  BarGauge* gauge(Control control) const;

  Stage* stage_ = nullptr;
  const Catalogue& language_;
  // Game text as last set, in code page 932, for the controls whose text the rules write.
  std::map<Control, std::string> texts_;
  // The controls the rules name, indexed by Control; filled where the layout makes them.
  std::array<QWidget*, kControlCount> controls_{};
  QString unnamedShown_;  // the record entry's name before the player changes it
  // The name is put in the record entry when it first opens: laying it out in the entry's font
  // would load that font at start for a box most games never show.
  bool nameOffered_ = false;
  bool calmTitle_ = false;
  // Calm title: the picture area was blacked out and nothing has been drawn over it yet.
  bool blackFrameHeld_ = false;

  LayoutLabel* moji_l = nullptr;
  LayoutLabel* state_l = nullptr;
  PictureBox* cg = nullptr;
  LayoutLabel* stage_l = nullptr;
  LayoutLabel* score_l = nullptr;
  LayoutLabel* hi_l = nullptr;
  BarGauge* score_ll = nullptr;
  LayoutLabel* time_l = nullptr;
  BarGauge* hp_l = nullptr;
  BarGauge* mp_l = nullptr;
  PictureBox* bak = nullptr;
  QPushButton* bouken_b = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* magic_b = nullptr;
  QGroupBox* entry_box = nullptr;
  QPushButton* shop_b = nullptr;
  QPushButton* tokkun_b = nullptr;
  QPushButton* BitBtn1 = nullptr;

  LayoutLabel* Label10 = nullptr;
  LayoutLabel* Label12 = nullptr;
  LayoutLabel* Label13 = nullptr;
  LayoutLabel* Label1 = nullptr;
  QLineEdit* entry_l = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;

  NameValidator* nameValidator_ = nullptr;
  LayoutLabel* nameHint_ = nullptr;
  QTimer* nameHintTimer_ = nullptr;
  LayoutLabel* focusMarker_ = nullptr;

  QTimer* Timer2 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer3 = nullptr;
};
