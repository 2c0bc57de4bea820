// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/option_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <utility>

#include "fixed_text.h"
#include "game/shipped_languages.h"

namespace {

// The sizes are compared first, so std::equal may read b for a's length. The casts to unsigned
// char keep std::tolower away from negative char values. For example, "ON" and "on" match, while
// "on" and "one" do not.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Gives the address of the member inside the options object passed in. OptionRowOf compares these
// addresses to tell which row owns a field.
template <auto Field>
const void* FieldOf(const PlayerOptions& options) {
  return &(options.*Field);
}

// true/false, yes/no, on/off or 1/0, in any case.
template <auto Field>
bool ParseFlag(std::string_view text, PlayerOptions& options) {
  // Eight words are accepted: "Yes" or "ON" sets the field to true. Anything else, such as "y" or
  // " yes", matches nothing and leaves the field as it was.
  for (std::string_view yes : {"true", "yes", "on", "1"}) {
    if (SameIgnoringCase(text, yes)) {
      options.*Field = true;
      return true;
    }
  }
  for (std::string_view no : {"false", "no", "off", "0"}) {
    if (SameIgnoringCase(text, no)) {
      options.*Field = false;
      return true;
    }
  }
  return false;
}

template <auto Field>
std::string PrintFlag(const PlayerOptions& options) {
  // It prints only "true" or "false", and both parse back through ParseFlag. appliedTo depends on
  // that round trip.
  return options.*Field ? "true" : "false";
}

template <auto Field>
constexpr OptionValue Flag() {
  // Flag bundles the help text, parser, printer and field locator. Its form has the Flag kind and
  // no range (0, 0, no choices).
  return {"true or false", ParseFlag<Field>, PrintFlag<Field>, FieldOf<Field>, {OptionForm::Kind::Flag, 0, 0, {}}};
}

// A whole number from Least to Most in decimal digits alone ("02" is 2).
template <auto Field, int Least, int Most>
bool ParseWholeNumber(std::string_view text, PlayerOptions& options) {
  // The digits-only check turns away signs and spaces before from_chars sees them, so "-1", "+5"
  // and " 7" fail, while "007" is taken as 7.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A text too long for int makes from_chars report an error, for example "99999999999". Text that
  // is in range but left over, or outside Least..Most, also fails, and options is written only on
  // success. With Least 1, "0" fails for the scale.
  if (error != std::errc() || end != text.data() + text.size() || value < Least || value > Most) return false;
  options.*Field = value;
  return true;
}

template <auto Field>
std::string PrintWholeNumber(const PlayerOptions& options) {
  return std::to_string(options.*Field);
}

// Spelled out while compiling. For example, kWholeNumberText<25, 400> is "a whole number from 25
// to 400", a FixedText of 29 characters.
template <int Least, int Most>
constexpr auto kWholeNumberText = FixedText("a whole number from ") + Decimal<Least>() +
                                  FixedText(" to ") + Decimal<Most>();

template <auto Field, int Least, int Most>
constexpr OptionValue WholeNumber() {
  // The form repeats Least and Most as its range, so it offers the same bounds that the parser
  // checks.
  return {kWholeNumberText<Least, Most>,
          ParseWholeNumber<Field, Least, Most>,
          PrintWholeNumber<Field>,
          FieldOf<Field>,
          {OptionForm::Kind::WholeNumber, Least, Most, {}}};
}

// A language the game ships, by its code.
template <auto Field>
bool ParseLanguage(std::string_view text, PlayerOptions& options) {
  // A code is accepted only when ShippedCatalogue finds a catalogue for it. The text is then
  // stored as it was given.
  if (ShippedCatalogue(text) == nullptr) return false;
  options.*Field = std::string(text);
  return true;
}

template <auto Field>
std::string PrintText(const PlayerOptions& options) {
  return options.*Field;
}

// ZERU_LANGUAGES ("ja, en") and ZERU_TRANSLATIONS ("en") come from po/LINGUAS.
template <auto Field>
constexpr OptionValue Language() {
  // The help text joins two adjacent literals. With ZERU_LANGUAGES as "ja, en", it reads "one of
  // ja, en".
  return {"one of " ZERU_LANGUAGES,
          ParseLanguage<Field>,
          PrintText<Field>,
          FieldOf<Field>,
          {OptionForm::Kind::Language, 0, 0, {}}};
}

// One of a few words, in any case: the pad's confirm button.
constexpr std::pair<std::string_view, PadConfirm> kPadConfirmNames[] = {{"south", PadConfirm::South},
                                                                        {"east", PadConfirm::East}};
// Each choice pairs a name used in kPadConfirmNames with the label the settings form shows for it.
constexpr OptionForm::Choice kPadConfirmChoices[] = {{"south", GameText("下のボタン（A／×）")},
                                                     {"east", GameText("右のボタン（B／○）")}};

template <auto Field>
bool ParsePadConfirm(std::string_view text, PlayerOptions& options) {
  // The match ignores case: "EAST" sets East. A word that is not listed leaves the field untouched
  // and returns false.
  for (const auto& [name, button] : kPadConfirmNames) {
    if (SameIgnoringCase(text, name)) {
      options.*Field = button;
      return true;
    }
  }
  return false;
}

template <auto Field>
std::string PrintPadConfirm(const PlayerOptions& options) {
  for (const auto& [name, button] : kPadConfirmNames)
    if (options.*Field == button) return std::string(name);
  // Every PadConfirm value stored in the options must have a name in kPadConfirmNames. Otherwise
  // printing it throws, and so does appliedTo.
  throw std::logic_error("a pad button without a name");
}

template <auto Field>
constexpr OptionValue PadConfirmButton() {
  // The form has the Choice kind and no number range, and it lists kPadConfirmChoices.
  return {"south or east",
          ParsePadConfirm<Field>,
          PrintPadConfirm<Field>,
          FieldOf<Field>,
          {OptionForm::Kind::Choice, 0, 0, kPadConfirmChoices}};
}

// An option with a switch for each of its values.
constexpr OptionRow FlagRow(std::string_view section, std::string_view key, std::string_view remembered,
                            OptionSwitch on, OptionSwitch off, OptionValue value, const char* label,
                            const char* description) {
  // OptionRow takes the key before the section, the reverse of this function's parameters. A flag
  // has no value name, so that field is "".
  return {key, section, remembered, on, off, "", value, label, description};
}

// An option whose one switch takes its value, shown as valueName in the help.
constexpr OptionRow ValueRow(std::string_view section, std::string_view key, std::string_view remembered,
                             OptionSwitch on, std::string_view valueName, OptionValue value,
                             const char* label, const char* description) {
  // A value row has only the switch that takes the value, so its second switch is left empty.
  return {key, section, remembered, on, {}, valueName, value, label, description};
}

// kLargestScale is spelled into the help by Decimal, so the help follows the constant when it
// changes.
constexpr auto kScaleHelp =
    FixedText("show the window N times larger, N ") + kWholeNumberText<1, kLargestScale>;

// Below a quarter of the speed a message of the shop takes most of a minute; above four times
// each frame is 5 ms, the naps of the wait.
constexpr int kSlowestMessages = 25;
constexpr int kFastestMessages = 400;
// The help spells the range from kSlowestMessages and kFastestMessages, so it reads "from 25 to
// 400", which matches what WholeNumber accepts.
constexpr auto kMessageSpeedHelp =
    FixedText("type messages at PERCENT of the original speed (200: twice as fast), PERCENT ") +
    kWholeNumberText<kSlowestMessages, kFastestMessages> + FixedText("; 100 by default");
// The volume help and its parser share the bounds 0 and 100 through the template arguments.
constexpr auto kVolumeHelp = FixedText("play the sound at PERCENT of its full level, PERCENT ") +
                             kWholeNumberText<0, 100> + FixedText("; 100 by default");

// The ten rows each name a different PlayerOptions field, so OptionRowOf finds at most one row for
// a field. Their order is the order OptionRows returns and the order appliedTo applies them.
const OptionRow kRows[] = {
    ValueRow("display", "scale", "scale", {"--scale", kScaleHelp}, "N",
             WholeNumber<&PlayerOptions::scale, 1, kLargestScale>(), GameText("画面の倍率"),
             GameText("ウィンドウを何倍の大きさで表示するか")),
    FlagRow("display", "fullscreen", "full screen",
            {"--fullscreen", "fill the screen: the largest whole scale that fits, on black"},
            {"--windowed", "start in a window, even if full screen is remembered"},
            Flag<&PlayerOptions::fullscreen>(), GameText("全画面"),
            GameText("画面いっぱいに黒地で表示する（F11でも切り替え）")),
    FlagRow("display", "calm-title", "calm title",
            {"--calm-title", "the title picture shakes without its black frames between"},
            {"--no-calm-title", "the original flashing title, even if a calm one is remembered"},
            Flag<&PlayerOptions::calmTitle>(), GameText("おだやかなタイトル"),
            GameText("タイトル画面の黒いコマを省き、点滅させない")),
    FlagRow("display", "high-contrast", "high contrast",
            {"--high-contrast", "backings behind the lines on the picture, wide focus ring"},
            {"--no-high-contrast", "the lines bare, even if high contrast is remembered"},
            Flag<&PlayerOptions::highContrast>(), GameText("ハイコントラスト"),
            GameText("絵の上の文字に下地を敷き、フォーカス枠を太くする")),
    FlagRow("display", "shortcut-keys", "shortcut keys",
            {"--shortcut-keys", "letter keys for the main actions (A, M, S, R) and P to pause"},
            {"--no-shortcut-keys", "only Tab and Space, even if shortcut keys are remembered"},
            Flag<&PlayerOptions::shortcutKeys>(), GameText("ショートカットキー"),
            GameText("A・M・S・Rキーで主な行動、Pキーで一時停止")),
    ValueRow("display", "language", "language",
             {"--language",
              "play in a language: ja, the original (the default whatever the locale), or a "
              "translation (" ZERU_TRANSLATIONS "); a language is added as one file, po/CODE.po "
              "(see README.md)"},
             "CODE", Language<&PlayerOptions::language>(), GameText("言語"),
             GameText("ゲームの言葉（メッセージは次から）")),
    ValueRow("display", "message-speed", "message speed", {"--message-speed", kMessageSpeedHelp}, "PERCENT",
             WholeNumber<&PlayerOptions::messageSpeed, kSlowestMessages, kFastestMessages>(),
             GameText("文字の速さ（％）"), GameText("メッセージを打つ速さ。100がもとの速さ、200で2倍")),
    ValueRow("sound", "volume", "volume", {"--volume", kVolumeHelp}, "PERCENT",
             WholeNumber<&PlayerOptions::volume, 0, 100>(), GameText("音量（％）"),
             GameText("音の大きさ。100がもとの大きさ")),
    FlagRow("sound", "mute", "mute", {"--mute", "no sound at all, whatever the volume"},
            {"--no-mute", "sound at the volume, even if muting is remembered"}, Flag<&PlayerOptions::mute>(),
            GameText("消音"), GameText("音をまったく出さない")),
    ValueRow("pad", "confirm-button", "pad's confirm button",
             {"--pad-confirm",
              "the gamepad's face button that confirms: south (the default) or east; the "
              "other one answers no"},
             "BUTTON", PadConfirmButton<&PlayerOptions::padConfirm>(), GameText("パッドの決定ボタン"),
             GameText("決定に使うボタン。もう一方は「いいえ」")),
};

}  // namespace

// The returned span views the static table, so it stays valid for the whole program.
std::span<const OptionRow> OptionRows() { return kRows; }

// Searches the keys one by one. A key that is not in the table throws std::logic_error rather than
// returning an empty row.
const OptionRow& OptionRowNamed(std::string_view key) {
  for (const OptionRow& row : kRows)
    if (row.key == key) return row;
  throw std::logic_error("no option has the key " + std::string(key));
}

// Rows are matched by address, so field must point into the same options object that is passed. A
// member of another object matches no row and throws.
const OptionRow& OptionRowOf(const PlayerOptions& options, const void* field) {
  for (const OptionRow& row : kRows)
    if (row.value.field(options) == field) return row;
  throw std::logic_error("a field of PlayerOptions without a row in the options table");
}

// Every parser in the table writes only when it accepts the text. A refused text therefore leaves
// values_ and given_ as they were.
bool OptionOverrides::set(const OptionRow& row, std::string_view text) {
  if (!row.value.parse(text, values_)) return false;
  give(row);
  return true;
}

// A key is recorded once: setting the same row again only overwrites its value in values_.
void OptionOverrides::give(const OptionRow& row) {
  if (!gives(row)) given_.push_back(row.key);
}

// Lookup is by key, not by row address, through a linear search of given_.
bool OptionOverrides::gives(const OptionRow& row) const {
  return std::find(given_.begin(), given_.end(), row.key) != given_.end();
}

// Each given value goes from values_ to options as text: it is printed, then parsed again. For
// example, a volume of 40 given on the command line prints "40" and sets options.volume to 40.
// Rows that were not given keep the values options already had.
PlayerOptions OptionOverrides::appliedTo(PlayerOptions options) const {
  for (const OptionRow& row : kRows)
    if (gives(row)) row.value.parse(row.value.print(values_), options);
  return options;
}
