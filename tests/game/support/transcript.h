// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>

#include "common/twister_random.h"
#include "game/cp932.h"
#include "game/game.h"

// A whole game played from a seed, written down byte for byte: every call the rules make on the
// view, every wait, and the record files stored at the end. Two builds of the rules that play a
// seed alike give the same transcript.

class TranscriptView : public GameView {
 public:
  void setText(Control control, const std::string& text) override {
    note("text", control, text);
    texts_[control] = text;
  }
  std::string text(Control control) const override {
    const auto found = texts_.find(control);
    return found == texts_.end() ? std::string() : found->second;
  }
  void setFontColor(Control control, Rgb color) override {
    note("color", control,
         std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b));
  }
  void setGaugeMax(Control gauge, int32_t value) override { note("max", gauge, std::to_string(value)); }
  void setGaugeProgress(Control gauge, int32_t value) override {
    note("progress", gauge, std::to_string(value));
  }
  void setEnabled(Control control, bool enabled) override {
    note("enabled", control, enabled ? "1" : "0");
    enabled_[control] = enabled;
  }
  bool isEnabled(Control control) const override {
    const auto found = enabled_.find(control);
    return found == enabled_.end() || found->second;
  }
  void setVisible(Control control, bool visible) override {
    note("visible", control, visible ? "1" : "0");
    visible_[control] = visible;
  }
  bool isVisible(Control control) const override {
    const auto found = visible_.find(control);
    return found == visible_.end() || found->second;
  }
  void moveTo(Control control, int left, int top) override {
    note("move", control, std::to_string(left) + "," + std::to_string(top));
  }
  void setTimerEnabled(GameTimer timer, bool enabled) override {
    transcript += "timer " + std::to_string(static_cast<int>(timer)) + (enabled ? " on\n" : " off\n");
    timers_[timer] = enabled;
  }
  bool isTimerEnabled(GameTimer timer) const override {
    const auto found = timers_.find(timer);
    return found != timers_.end() && found->second;
  }
  void loadPicture(Control target, const std::filesystem::path& file) override {
    note("picture", target, file.filename().string());
  }
  void setPictureStretch(bool stretch) override { transcript += stretch ? "stretch\n" : "no stretch\n"; }
  void fillPictureBlack(Rect) override { transcript += "black\n"; }
  void copyTitle(Rect) override { transcript += "title\n"; }
  void repaintNow() override { transcript += "repaint\n"; }
  bool askYesNo(const std::string& question, const std::string& caption) override {
    transcript += "ask " + question + " " + caption + "\n";
    return true;
  }
  // Newer than the fingerprints the transcripts are checked against, so it writes nothing.
  bool askBeforeErasing(const std::string&, const std::string&) override { return true; }
  void showDialog(const std::string& text) override { transcript += "dialog " + text + "\n"; }
  using GameView::showError;
  void showError(const std::string& text, const std::string& about) override {
    transcript += "error " + text + (about.empty() ? "" : " | " + about) + "\n";
  }

  std::string transcript;

 private:
  void note(const char* what, Control control, const std::string& value) {
    transcript += std::string(what) + " " + std::to_string(static_cast<int>(control)) + " " + value + "\n";
  }
  std::map<Control, std::string> texts_;
  std::map<Control, bool> enabled_, visible_;
  std::map<GameTimer, bool> timers_;
};

class TranscriptWaiter : public Waiter {
 public:
  explicit TranscriptWaiter(std::string& transcript) : transcript_(transcript) {}
  void wait(int milliseconds) override { transcript_ += "wait " + std::to_string(milliseconds) + "\n"; }

 private:
  std::string& transcript_;
};

// Fills `folder` as the build fills the game's folder: dat/ with the name lists of data/names (in
// code page 932, a translation's in dat/<language>/) and the shipped first record as my.dat.
inline void WriteGameFolder(const std::filesystem::path& folder, const std::filesystem::path& sourceDir) {
  const auto convert = [](const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to.parent_path());
    std::ifstream in(from);
    std::ofstream out(to, std::ios::binary);
    for (std::string line; std::getline(in, line);) out << Sjis(line) << "\r\n";
  };
  convert(sourceDir / "data/first_record.txt", folder / "dat/my.dat");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceDir / "data/names")) {
    if (!entry.is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(entry.path(), sourceDir / "data/names");
    convert(entry.path(), (folder / "dat" / relative).replace_extension(".dat"));
  }
}

// Plays a game in `folder` (which holds dat/ with the name lists and a record) and returns its
// transcript. makeGame(state, view, random, waiter, folder) makes the game to play.
template <class MakeGame>
std::string PlayTranscript(uint32_t seed, const std::filesystem::path& folder, MakeGame makeGame) {
  GameState state;
  TranscriptView view;
  TwisterRandom random(seed);
  TranscriptWaiter waiter(view.transcript);
  std::mt19937 choices(seed ^ 0x5bd1e995u);
  auto game = makeGame(state, view, random, waiter, folder);
  game->load_dat();
  game->Button1Click();
  for (int step = 0; step < 3000 && view.isTimerEnabled(GameTimer::Timer2); ++step) {
    switch (std::uniform_int_distribution<int>(0, 9)(choices)) {
      case 0:
        game->magic_bClick();
        break;
      case 1:
        view.isVisible(Control::tokkun_b) ? game->tokkun_bClick() : game->shop_bClick();
        break;
      case 2:
        game->Timer1Timer();
        break;
      default:
        game->bouken_bClick();
        break;
    }
    game->Timer2Timer();
  }
  view.setText(Control::entry_l, "Alice");
  game->Button2Click();
  game->Button3Click();
  for (const char* file : {"dat/my.dat", "結果.txt"}) {
    std::ifstream stored(folder / std::filesystem::u8path(file), std::ios::binary);
    view.transcript.append(std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>());
  }
  game->BitBtn1Click();
  return view.transcript;
}

// FNV-1a, 64 bits, in hexadecimal: a transcript's fingerprint.
inline std::string Fingerprint(const std::string& transcript) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (char c : transcript) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
