// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/keys/key_table.h"

#include "game/catalogue.h"

namespace {

// kWithShortcutKeys is the `when` of all five letter rows (A, M, S, R and P), whose keys work only
// while shortcut keys are on.
constexpr const char* kWithShortcutKeys = GameText("--shortcut-keys のとき、名前の入力中を除く");
constexpr const char* kKeyList = GameText("キーとボタンの一覧を開く・閉じる");
// kSettings is the `does` of both F2 and the pad's Back button, and kShopOrTraining of both S and
// the pad's north button, so a key and its pad button read the same text.
constexpr const char* kSettings = GameText("設定を開く・閉じる");
constexpr const char* kShopOrTraining = GameText("★ショッピング／修行(-20G)（上にある方）");

// Keyboard rows come first and pad rows after, as KeyRows promises. The letter rows A, M, S and R
// name in sameAsPad the pad button whose row below does the same. The single D-pad row is filed
// under PadButton::Up.
const KeyRow kRows[] = {
    {"F1", {}, "", "", kKeyList, {}},
    {"F2", {}, "", "", kSettings, {}},
    {"Right click", {}, GameText("右クリック"), "", GameText("設定とキーの一覧のメニュー"), {}},
    {"F11", {}, "", "", GameText("全画面表示の切り替え（次回も同じ）"), {}},
    {"Tab", {}, "", "", GameText("次のボタンへ（最後は窓の下の隠れた「記録を消す」）"), {}},
    {"Space", {}, "", "", GameText("選んだボタンを押す"), {}},
    {"Enter", {}, "", GameText("記録の名前の入力中"), GameText("OK !!! を押す"), {}},
    {"Y", {}, "", GameText("記録を消すか問われたとき"), GameText("記録を消す（N・Escは残す）"), {}},
    {"A", {}, "", kWithShortcutKeys, GameText("冒険！！！"), PadButton::South},
    {"M", {}, "", kWithShortcutKeys, GameText("魔法で回復！！！"), PadButton::West},
    {"S", {}, "", kWithShortcutKeys, kShopOrTraining, PadButton::North},
    {"R", {}, "", kWithShortcutKeys, GameText("ＲｅＳＴＡＲＴ !!!"), PadButton::Start},
    {"P", {}, "", kWithShortcutKeys, GameText("一時停止：もう一度Pまで日が進まない"), {}},
    {"Gamepad south",
     PadButton::South,
     GameText("ゲームパッド南 (A / ×)"),
     "",
     GameText("冒険！！！／問いでは「はい」／メッセージを閉じる"),
     {}},
    {"Gamepad west",
     PadButton::West,
     GameText("ゲームパッド西 (X / □)"),
     "",
     GameText("魔法で回復！！！"),
     {}},
    {"Gamepad north", PadButton::North, GameText("ゲームパッド北 (Y / △)"), "", kShopOrTraining, {}},
    {"Gamepad east",
     PadButton::East,
     GameText("ゲームパッド東 (B / ○)"),
     "",
     GameText("問いでは「いいえ」／開いている一覧や設定を閉じる"),
     {}},
    {"Gamepad Start",
     PadButton::Start,
     GameText("ゲームパッドのStart"),
     "",
     GameText("ＲｅＳＴＡＲＴ !!!"),
     {}},
    {"Gamepad Back", PadButton::Back, GameText("ゲームパッドのBack / Select"), "", kSettings, {}},
    {"Gamepad D-pad",
     PadButton::Up,
     GameText("ゲームパッドの十字キー"),
     GameText("設定の中と、記録の名前の入力中"),
     GameText("設定では上下で項目を選び、左右で変える。名前では働きのないボタンで文字選びを開き、十字キーで選び、"
              "南で入れる、西で一字消す、StartでOK、東でやめる"),
     {}},
};

}  // namespace

// The span covers all 20 rows of kRows: 13 keyboard rows, then 7 pad rows.
std::span<const KeyRow> KeyRows() { return kRows; }

const KeyRow* PadRow(PadButton button) {
  // Down, Left and Right have no rows of their own and are looked up as Up, the D-pad row.
  if (button == PadButton::Down || button == PadButton::Left || button == PadButton::Right) button = PadButton::Up;
  // Keyboard rows hold an empty `pad`, which never equals a button, so only pad rows can match;
  // the first match is returned.
  for (const KeyRow& row : kRows)
    if (row.pad == button) return &row;
  return nullptr;
}
