// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/game.h"
#include "game/game_state.h"
#include "game/game_view.h"
#include "game/widgets/bar_gauge.h"
#include "game/widgets/layout_label.h"
#include "game/widgets/picture_box.h"
#include "game/window/game_services.h"
#include "game/window/stage.h"

// The main window Form1: every control of the layout, the three timers, the game state and the
// rules, wired together. Creating it runs FormCreate; destroying it runs FormDestroy.
class TForm1 : public QWidget, public GameView {
 public:
  // folders: where dat/ and cg/ and the record are; services: what the rules play, draw lots and
  // wait with; texts: the language the game speaks.
  TForm1(GameFolders folders, GameServices services, const Catalogue& texts = Catalogue::Japanese());
  // The language the game speaks.
  const Catalogue& language() const { return language_; }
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
  void showDialog(const std::string& text) override;
  void showError(const std::string& text) override;

  // Called each time a handler of the rules has returned.
  void setAfterHandler(std::function<void()> after) { afterHandler_ = std::move(after); }

  // Calm title: the title animation keeps its shake but its black frames are never shown.
  void setCalmTitle(bool calm) { calmTitle_ = calm; }
  // Where the window is seen from now on; null: as a window of its own. The stage outlives the
  // window, or is taken back first.
  void showOn(Stage* stage) { stage_ = stage; }

  QWidget* control(Control control) const;
  QTimer* timer(GameTimer timer) const;
  GameState& state() { return state_; }

 private:
  // The layout, in creation order: a later control lies above an earlier one.
  void createControls(const std::filesystem::path& exeDir);
  void createEntryBoxContents();
  void createTimers();
  void setTabOrder();
  void connectHandlers();

  // Runs a handler of the rules. A GameError ends it with an error dialog and the program goes on.
  void run(void (Game::*handler)());

  // Enters a control of the layout in the table that control() reads, and gives it back.
  template <class Widget>
  Widget* listed(Control which, Widget* widget) {
    controls_.at(static_cast<std::size_t>(which)) = widget;
    return widget;
  }

  PictureBox* picture(Control target) const;
  QWidget* dialogParent();
  BarGauge* gauge(Control control) const;

  GameState state_;
  GameServices services_;
  Stage* stage_ = nullptr;
  const Catalogue& language_;  // the texts of the game's language
  std::unique_ptr<Game> game_;
  // Game text as last set, in code page 932, for the controls whose text the rules write.
  std::map<Control, std::string> texts_;
  // The controls the rules name, indexed by Control; filled where the layout makes them.
  std::array<QWidget*, kControlCount> controls_{};
  std::function<void()> afterHandler_;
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

  QTimer* Timer2 = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer3 = nullptr;
};
