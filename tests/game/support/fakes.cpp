// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "fakes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "game/game_error.h"

namespace {
// Writes each channel in decimal, joined by commas, which is the form of the log's "color"
// entries; for example, r 255, g 0 and b 0 give "255,0,0".
std::string ColorText(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }
}  // namespace

// operator[] makes a default ControlState for a control that has no entry yet, so no setter needs
// an earlier call to set it up.
void FakeView::setText(Control control, const std::string& text) {
  controls[control].text = text;
}
// Looks the control up without inserting it, because this method is const, and gives an empty
// string for a control that was never touched.
std::string FakeView::text(Control control) const {
  auto it = controls.find(control);
  return it == controls.end() ? std::string() : it->second.text;
}
// Stores the color and also logs it, so a test can check the last color a control got and also
// where each color change falls among the other logged events.
void FakeView::setFontColor(Control control, Rgb color) {
  controls[control].color = color;
  log.push_back("color " + ColorText(color));
}
void FakeView::setGaugeMax(Control gauge, int32_t value) { controls[gauge].gaugeMax = value; }
void FakeView::setGaugeProgress(Control gauge, int32_t value) { controls[gauge].gaugeProgress = value; }
void FakeView::setEnabled(Control control, bool enabled) { controls[control].enabled = enabled; }
// A control that has no entry counts as enabled, which matches the ControlState default.
bool FakeView::isEnabled(Control control) const {
  auto it = controls.find(control);
  return it == controls.end() || it->second.enabled;
}
void FakeView::setVisible(Control control, bool visible) { controls[control].visible = visible; }
// A control that has no entry counts as visible, which matches the ControlState default.
bool FakeView::isVisible(Control control) const {
  auto it = controls.find(control);
  return it == controls.end() || it->second.visible;
}
void FakeView::moveTo(Control control, int left, int top) {
  controls[control].left = left;
  controls[control].top = top;
}
void FakeView::setTimerEnabled(GameTimer timer, bool enabled) { timers[timer] = enabled; }
// Unlike a control's flags, a timer that was never set counts as off.
bool FakeView::isTimerEnabled(GameTimer timer) const {
  auto it = timers.find(timer);
  return it != timers.end() && it->second;
}
// Only the file name is matched against missingPictures, so the folder it loads from makes no
// difference. The throw comes before anything is stored, so pictures keeps its earlier entry and
// nothing is logged.
void FakeView::loadPicture(Control target, const std::filesystem::path& file) {
  std::string name = file.filename().string();
  if (missingPictures.count(name)) throw GameError("cannot read " + file.string());
  pictures[target] = name;
  log.push_back("picture " + name);
}
void FakeView::setPictureStretch(bool on) { stretch = on; }
void FakeView::fillPictureBlack(Rect) { ++blackFills; }
void FakeView::copyTitle(Rect destination) { titleCopies.push_back(destination); }
// Each repaint logs the current text of moji_l, so a run of frames reads as a series of "frame"
// entries. The entry is "frame " with nothing after it if moji_l was never set.
void FakeView::repaintNow() {
  ++repaints;
  log.push_back("frame " + text(Control::moji_l));
}
// Logs the question, drops the caption and returns whatever answer the test set (yes by default).
bool FakeView::askYesNo(const std::string& question, const std::string&) {
  log.push_back("ask " + question);
  return answerYes;
}
bool FakeView::askBeforeErasing(const std::string& question, const std::string&) {
  log.push_back("ask to erase " + question);
  return answerErase;
}
void FakeView::showDialog(const std::string& text) { log.push_back("message " + text); }
// The " | about" part is added only when about is not empty; for example, ("x", "") logs "error
// x".
void FakeView::showError(const std::string& text, const std::string& about) {
  log.push_back("error " + text + (about.empty() ? "" : " | " + about));
}

// Each draw takes the oldest scripted pair, which holds the expected range and the value to
// return. A draw past the end of the script adds a non-fatal failure and returns 0 so the game can
// go on. A wrong range is reported, but the scripted value is still returned.
int32_t ScriptedRandom::random(int32_t n) {
  if (draws_.empty()) {
    ADD_FAILURE() << "unexpected draw random(" << n << ")";
    return 0;
  }
  auto [expected, value] = draws_.front();
  draws_.pop_front();
  EXPECT_EQ(expected, n) << "draw asked for the wrong range";
  return value;
}

// The path is recorded before the failure check, so a test can see which file a failed load asked
// for. snprintf cuts the file name to fit name and always ends it with a NUL.
LoadedWave* FakeSound::LoadWave(const std::string& path) {
  paths.push_back(path);
  if (failLoads) throw FakeSoundFailure("No wave output devices available");
  auto* wave = new LoadedWave{};
  std::string name = std::filesystem::path(path).filename().string();
  std::snprintf(wave->name, sizeof wave->name, "%s", name.c_str());
  waves.push_back(wave);
  return wave;
}
void FakeSound::Play(LoadedWave* wave) {
  if (failPlays) throw FakeSoundFailure("You must open a channel before you can play a wave");
  played.push_back(wave);
  log_.push_back(std::string("sound ") + wave->name);
}
// Only the file name is recorded and nothing is freed. The wave stays in waves, so pointers kept
// in played stay valid until the destructor runs.
void FakeSound::UnloadWave(LoadedWave* wave) {
  if (failUnloads) throw FakeSoundFailure("Invalid Session handle");
  unloaded.push_back(wave->name);
}
// Deletes every wave LoadWave made, whether or not it was unloaded.
FakeSound::~FakeSound() {
  for (LoadedWave* wave : waves) delete wave;
}
