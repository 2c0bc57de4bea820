// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// Game controllers on the main window: SDL's virtual pads press the window's buttons, and the
// rules see the clicks a mouse would have made.
#include <SDL.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <atomic>
#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/test_pad.h"
#include "game/app/gamepad_input.h"
#include "game/cp932.h"
#include "game/input/name_picker.h"
#include "game/window/main_window.h"
#include "qt_support/modal_dialogs.h"
#include "qt_support/qt_printers.h"
#include "qt_support/runtime_folder.h"
#include "qt_support/test_services.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::seconds(20);

// Handles the window's events until `done` holds; false if it never does.
bool WaitUntil(const std::function<bool()>& done) {
  const Clock::time_point until = Clock::now() + kPatience;
  while (!done()) {
    if (Clock::now() > until) return false;
    QTest::qWait(5);
  }
  return true;
}

// The SDL button of a virtual game controller, which SDL maps button for button.
int SdlButton(PadButton button) {
  switch (button) {
    case PadButton::South:
      return SDL_CONTROLLER_BUTTON_A;
    case PadButton::East:
      return SDL_CONTROLLER_BUTTON_B;
    case PadButton::West:
      return SDL_CONTROLLER_BUTTON_X;
    case PadButton::North:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadButton::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case PadButton::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadButton::Up:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadButton::Down:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    case PadButton::Left:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadButton::Right:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

// A game controller that exists only inside SDL, plugged in from construction to destruction.
// Its presses may be made from any thread.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    started_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    EXPECT_TRUE(started_) << SDL_GetError();
    plug();
  }
  ~VirtualPad() {
    unplug();
    if (started_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void plug() {
    if (joystick_ != nullptr) return;
    SDL_VirtualJoystickDesc pad = TestPadDescription();
    const int device = SDL_JoystickAttachVirtualEx(&pad);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device));
    joystick_ = SDL_JoystickOpen(device);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }

  void unplug() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick_);
    for (int device = 0; device < SDL_NumJoysticks(); ++device) {
      if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
    }
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
  }

  // Holds the button down until SDL has read it, then lets go until SDL has read that too. SDL
  // reads the pad only when the game's reader asks, so this also waits for the reader.
  void press(PadButton button) {
    ASSERT_NE(joystick_, nullptr);
    for (Uint8 state : {Uint8{1}, Uint8{0}}) {
      SDL_JoystickSetVirtualButton(joystick_, SdlButton(button), state);
      const Clock::time_point until = Clock::now() + kPatience;
      while (SDL_JoystickGetButton(joystick_, SdlButton(button)) != state) {
        ASSERT_LT(Clock::now(), until) << "SDL never read the pad";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

 private:
  bool started_ = false;
  SDL_Joystick* joystick_ = nullptr;
};

// A runtime folder that also holds every picture a turn, a training, the shop, a level-up or a
// death shows (the start picture under each name), so that no error box stops a game.
class GameFolder : public RuntimeFolder {
 public:
  GameFolder() {
    for (const char* name : {"black", "boss", "die", "ex", "hi", "hokora", "kara", "lvup", "majin", "megami",
                             "nakama", "store", "takara", "teki", "toki", "tokkun", "vo", "wana", "wana2"}) {
      const QString picture = QString::fromStdString(file("cg/" + std::string(name) + ".bmp").string());
      if (!RuntimeFolder::StartPicture().save(picture, "BMP"))
        throw std::runtime_error("cannot write test picture");
    }
  }
};

QAbstractButton* Button(const TForm1& form, Control control) {
  return qobject_cast<QAbstractButton*>(form.control(control));
}

// The names of the window's buttons in the order their clicks reached the rules. A click is
// written down once its handler has returned (the window connected the handlers first).
class ClickLog {
 public:
  explicit ClickLog(const TForm1& form) {
    for (Control control : {Control::bouken_b, Control::Button1, Control::magic_b, Control::shop_b,
                            Control::tokkun_b, Control::BitBtn1}) {
      QAbstractButton* button = Button(form, control);
      QObject::connect(button, &QAbstractButton::clicked, &context_,
                       [this, button] { names.push_back(button->objectName().toStdString()); });
    }
    for (const char* name : {"Button2", "Button3"}) {
      auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
      QObject::connect(button, &QAbstractButton::clicked, &context_,
                       [this, name] { names.emplace_back(name); });
    }
  }

  std::vector<std::string> names;

 private:
  QObject context_;
};

void ShowAndWait(TForm1& form) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
}

void Restart(TForm1& form) { QTest::mouseClick(Button(form, Control::Button1), Qt::LeftButton); }

// Unplugs the pad and waits until the window has heard of it: the pad's presses before the
// unplugging have then all been handled, in order.
void UnplugAndSettle(VirtualPad& pad, const GamepadInput& gamepad) {
  const int before = gamepad.attachedPads();
  pad.unplug();
  EXPECT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == before - 1; }));
}

// Where a mouse would click for the button a pad button stands for: the middle of the window
// button at that place.
QPoint PlaceOf(const TForm1& form, PadButton button) {
  switch (button) {
    case PadButton::South:
      return Button(form, Control::bouken_b)->geometry().center();
    case PadButton::West:
      return Button(form, Control::magic_b)->geometry().center();
    case PadButton::North:
      return Button(form, Control::shop_b)->geometry().center();
    case PadButton::Start:
      return Button(form, Control::Button1)->geometry().center();
    case PadButton::East:
    case PadButton::Back:
    case PadButton::Up:
    case PadButton::Down:
    case PadButton::Left:
    case PadButton::Right:
      break;
  }
  return QPoint(-1, -1);
}

struct PressCase {
  const char* name;
  std::function<void(GameInWindow&)> setup;
  PadButton button;
  std::vector<std::string> clicked;
};

void PrintTo(const PressCase& row, std::ostream* out) { *out << row.name; }

void Playing(GameInWindow& form) { Restart(form); }

void PlayingWithTrainingShown(GameInWindow& form) {
  Restart(form);
  form.setVisible(Control::tokkun_b, true);
}

const PressCase kPressCases[] = {
    {"title_start_restarts", [](GameInWindow&) {}, PadButton::Start, {"Button1"}},
    {"title_adventure_is_disabled", [](GameInWindow&) {}, PadButton::South, {}},
    {"title_magic_is_disabled", [](GameInWindow&) {}, PadButton::West, {}},
    {"title_shop_is_disabled", [](GameInWindow&) {}, PadButton::North, {}},
    {"south_adventures", Playing, PadButton::South, {"bouken_b"}},
    {"west_heals", Playing, PadButton::West, {"magic_b"}},
    {"north_shops", Playing, PadButton::North, {"shop_b"}},
    {"north_trains_while_the_training_covers_the_shop",
     PlayingWithTrainingShown,
     PadButton::North,
     {"tokkun_b"}},
    {"north_reaches_no_shop_under_a_disabled_training",
     [](GameInWindow& form) {
       PlayingWithTrainingShown(form);
       form.setEnabled(Control::tokkun_b, false);
     },
     PadButton::North,
     {}},
    {"north_shops_when_the_shop_lies_above_the_training",
     [](GameInWindow& form) {
       PlayingWithTrainingShown(form);
       Button(form, Control::shop_b)->raise();
     },
     PadButton::North,
     {"shop_b"}},
    {"a_hidden_adventure_button_ignores_south",
     [](GameInWindow& form) {
       Playing(form);
       form.setVisible(Control::bouken_b, false);
     },
     PadButton::South,
     {}},
    {"dead_hero_buttons_ignore_presses",
     [](GameInWindow& form) {
       Playing(form);
       form.state().my.hp = 0;
       ASSERT_TRUE(WaitUntil([&] { return !form.isTimerEnabled(GameTimer::Timer2); }));
     },
     PadButton::West,
     {}},
    {"east_outside_a_box_does_nothing", Playing, PadButton::East, {}},
};

class PadPress : public ::testing::TestWithParam<PressCase> {};

TEST_P(PadPress, ClicksWhatAMouseClickAtThatPlaceWould) {
  const PressCase& row = GetParam();
  std::vector<std::string> fromPad;
  {
    GameFolder folder;
    GameInWindow form(folder.path());
    ShowAndWait(form);
    row.setup(form);
    VirtualPad pad;
    GamepadInput gamepad(form);
    ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
    ClickLog log(form);
    ModalDialogAnswerer unexpected;
    pad.press(row.button);
    UnplugAndSettle(pad, gamepad);
    fromPad = log.names;
    EXPECT_TRUE(unexpected.seen().empty());
  }
  EXPECT_EQ(fromPad, row.clicked);

  if (row.button == PadButton::East) return;  // no place of its own on the window
  GameFolder folder;
  GameInWindow form(folder.path());
  ShowAndWait(form);
  row.setup(form);
  ClickLog log(form);
  ModalDialogAnswerer unexpected;
  const QPoint place = PlaceOf(form, row.button);
  if (QWidget* hit = form.childAt(place))
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(&form, place));
  EXPECT_EQ(log.names, fromPad) << "a mouse click at the same place";
  EXPECT_TRUE(unexpected.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Window, PadPress, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The button that plays `button`'s role when east confirms.
PadButton WithEastConfirming(PadButton button) {
  if (button == PadButton::South) return PadButton::East;
  if (button == PadButton::East) return PadButton::South;
  return button;
}

class PadPressEastConfirming : public ::testing::TestWithParam<PressCase> {};

// With east confirming, each press of the table made on the button that takes its role clicks the
// same, and the other buttons are untouched.
TEST_P(PadPressEastConfirming, TheButtonInTheRoleClicksTheSame) {
  const PressCase& row = GetParam();
  GameFolder folder;
  GameInWindow form(folder.path());
  ShowAndWait(form);
  row.setup(form);
  VirtualPad pad;
  GamepadInput gamepad(form, nullptr, PadConfirm::East);
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  ClickLog log(form);
  ModalDialogAnswerer unexpected;
  pad.press(WithEastConfirming(row.button));
  UnplugAndSettle(pad, gamepad);
  EXPECT_EQ(log.names, row.clicked);
  EXPECT_TRUE(unexpected.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Window, PadPressEastConfirming, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

// In the restart question too: south answers No and east Yes.
TEST(PadEastConfirming, TheRestartQuestionTakesSouthAsNoAndEastAsYes) {
  GameFolder folder;
  GameInWindow form(folder.path());
  ShowAndWait(form);
  VirtualPad pad;
  GamepadInput gamepad(form, nullptr, PadConfirm::East);
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  Playing(form);
  ClickLog log(form);
  tmy& my = form.state().my;
  my.gold = 77;
  for (const auto& [answer, goldAfter] : {std::pair{PadButton::South, 77}, std::pair{PadButton::East, 0}}) {
    ModalDialogAnswerer answerer([&, answer = answer](QWidget*) { pad.press(answer); });
    const size_t clicks = log.names.size() + 1;
    pad.press(PadButton::Start);
    ASSERT_TRUE(WaitUntil([&] { return log.names.size() >= clicks; }));
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(my.gold, goldAfter);
  }
}

// The D-pad reaches the letter picker of the record entry: each direction moves its selection.
TEST(PadNamePicker, TheDpadChoosesSouthEntersAndStartStoresTheName) {
  GameFolder folder;
  GameInWindow form(folder.path());
  ShowAndWait(form);
  form.setVisible(Control::entry_box, true);
  form.setText(Control::entry_l, "");
  NamePicker names(form);
  VirtualPad pad;
  GamepadInput gamepad(form, nullptr, PadConfirm::South, &names);
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  pad.press(PadButton::South);
  ASSERT_TRUE(WaitUntil([&] { return names.window() != nullptr; }));
  // The letters run ぁあぃ... in rows of 16: け lies below ぁ.
  for (const auto& [move, selected] : {std::pair{PadButton::Right, "あ"}, std::pair{PadButton::Down, "げ"},
                                       std::pair{PadButton::Left, "け"}, std::pair{PadButton::Up, "ぁ"}}) {
    pad.press(move);
    EXPECT_TRUE(WaitUntil([&] { return names.window()->selected().text() == QString::fromUtf8(selected); }))
        << selected;
  }
  pad.press(PadButton::South);
  EXPECT_TRUE(WaitUntil([&] { return names.window()->name() == QStringLiteral("ぁ"); }));
  pad.press(PadButton::Start);
  ASSERT_TRUE(WaitUntil([&] { return !form.isVisible(Control::entry_box); }));
  const std::string firstLine = Sjis("ぁ") + "\r\n";
  EXPECT_EQ(folder.read("dat/my.dat").substr(0, firstLine.size()), firstLine);
}

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowAndWait(form);
    ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  }

  // Presses and waits until the rules have seen `clicks` clicks in all.
  void pressUntilClicks(PadButton button, size_t clicks) {
    pad.press(button);
    ASSERT_TRUE(WaitUntil([&] { return log.names.size() >= clicks; })) << "seen: " << log.names.size();
  }

  // A hero who survives any turn, so that the buttons stay enabled whatever the turns draw.
  void makeSturdy() {
    tmy& my = form.state().my;
    my.max_hp = my.hp = 9999;
    my.exp_pt = 0;
  }

  GameFolder folder;
  GameInWindow form{folder.path()};
  VirtualPad pad;  // plugged in before the game looks: found at the start
  GamepadInput gamepad{form};
  ClickLog log{form};
};

TEST_F(GamepadTest, AGamePlayedFromThePad) {
  tmy& my = form.state().my;
  {
    ModalDialogAnswerer unexpected;
    pressUntilClicks(PadButton::Start, 1);
    EXPECT_FALSE(form.isTimerEnabled(GameTimer::Timer3));
    EXPECT_EQ(my.days_left, 365);

    makeSturdy();
    pressUntilClicks(PadButton::South, 2);
    makeSturdy();
    pressUntilClicks(PadButton::South, 3);

    makeSturdy();
    my.hp = 100;
    my.mp = my.max_mp = 10;
    my.int_pt = 3;
    pressUntilClicks(PadButton::West, 4);
    EXPECT_EQ(my.mp, 8);
    EXPECT_EQ(form.text(Control::moji_l), Sjis("HPが5回復した!!"));

    form.setVisible(Control::tokkun_b, false);  // a turn may have offered the training over the shop
    my.gold = 10;
    const int32_t items = my.item_cnt;
    pressUntilClicks(PadButton::North, 5);
    EXPECT_EQ(my.gold, 0);
    EXPECT_EQ(my.item_cnt, items + 1);
    EXPECT_TRUE(unexpected.seen().empty());
  }

  // The restart question: east answers No, south Yes.
  my.gold = 77;
  {
    ModalDialogAnswerer answerer([&](QWidget*) { pad.press(PadButton::East); });
    pressUntilClicks(PadButton::Start, 6);
    ASSERT_EQ(answerer.seen().size(), 1u);
    EXPECT_EQ(answerer.seen().front().text, QStringLiteral("ＯＫ？"));
  }
  EXPECT_EQ(my.gold, 77);
  {
    ModalDialogAnswerer answerer([&](QWidget*) { pad.press(PadButton::South); });
    pressUntilClicks(PadButton::Start, 7);
    ASSERT_EQ(answerer.seen().size(), 1u);
  }
  EXPECT_EQ(my.gold, 0);
  EXPECT_EQ(my.days_left, 365);
  EXPECT_EQ(log.names, (std::vector<std::string>{"Button1", "bouken_b", "bouken_b", "magic_b", "shop_b",
                                                 "Button1", "Button1"}));
}

TEST_F(GamepadTest, PressesDuringATypedMessageActAfterItInOrder) {
  ModalDialogAnswerer unexpected;
  pressUntilClicks(PadButton::Start, 1);
  makeSturdy();
  tmy& my = form.state().my;
  my.mp = my.max_mp = 10;
  my.int_pt = 0;

  // Presses are made on another thread as soon as the heal starts typing, while the window's
  // thread is held by the typing.
  std::atomic<bool> healStarted{false}, healDone{false}, pressedWhileTyping{false};
  std::vector<std::string> messageAtPress;
  QObject context;
  QObject::connect(Button(form, Control::magic_b), &QAbstractButton::pressed, &context, [&] {
    messageAtPress.push_back(form.text(Control::moji_l));
    healStarted = true;
  });
  QObject::connect(Button(form, Control::magic_b), &QAbstractButton::clicked, &context,
                   [&] { healDone = true; });
  QObject::connect(Button(form, Control::bouken_b), &QAbstractButton::pressed, &context,
                   [&] { messageAtPress.push_back(form.text(Control::moji_l)); });
  std::thread player([&] {
    const Clock::time_point until = Clock::now() + kPatience;
    while (!healStarted && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    pad.press(PadButton::West);
    pressedWhileTyping = !healDone;
    pad.press(PadButton::South);  // during this heal's typing or the next one's
  });
  pad.press(PadButton::West);
  const bool allHandled = WaitUntil([&] { return log.names.size() == 4; });
  player.join();
  ASSERT_TRUE(allHandled) << "seen: " << log.names.size();

  EXPECT_TRUE(unexpected.seen().empty());
  EXPECT_TRUE(pressedWhileTyping);
  EXPECT_EQ(log.names, (std::vector<std::string>{"Button1", "magic_b", "magic_b", "bouken_b"}));
  // Each press acted on the whole message before it, never on a frame of its typing.
  const std::string healed = Sjis("HPが2回復した!!");
  EXPECT_EQ(messageAtPress, (std::vector<std::string>{Sjis("どうしますか？"), healed, healed}));
}

struct BoxCase {
  const char* name;
  // Starts a hero (the adventure button is then enabled behind the box) and opens the box;
  // returns once it is closed.
  std::function<void(GameInWindow&, RuntimeFolder&)> open;
  std::vector<std::string> clicked;
};

const BoxCase kBoxCases[] = {
    {"tips",
     [](GameInWindow& form, RuntimeFolder&) {
       Restart(form);
       form.setVisible(Control::entry_box, true);
       QTest::mouseClick(form.findChild<QWidget*>("Button3"), Qt::LeftButton);
     },
     {"Button1", "Button3"}},
    {"empty_name",
     [](GameInWindow& form, RuntimeFolder&) {
       Restart(form);
       form.setVisible(Control::entry_box, true);
       form.setText(Control::entry_l, "");
       QTest::mouseClick(form.findChild<QWidget*>("Button2"), Qt::LeftButton);
     },
     {"Button1", "Button2"}},
    {"error",
     [](GameInWindow& form, RuntimeFolder& folder) {
       folder.remove("cg/start.bmp");  // the restart's last step fails, after the buttons are enabled
       Restart(form);
     },
     {"Button1"}},
};

void PrintTo(const BoxCase& row, std::ostream* out) { *out << row.name; }

class PadOnAMessageBox : public ::testing::TestWithParam<BoxCase> {};

// East leaves a plain box open: the south press after it then closes the box. Had east closed it,
// south would fall through to the adventure button behind.
TEST_P(PadOnAMessageBox, SouthClosesItAndEastDoesNot) {
  const BoxCase& row = GetParam();
  GameFolder folder;
  GameInWindow form(folder.path());
  ShowAndWait(form);
  VirtualPad pad;
  GamepadInput gamepad(form);
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  ClickLog log(form);
  {
    ModalDialogAnswerer answerer([&](QWidget*) {
      pad.press(PadButton::East);
      pad.press(PadButton::South);
    });
    row.open(form, folder);
    EXPECT_EQ(answerer.seen().size(), 1u);
  }
  UnplugAndSettle(pad, gamepad);
  EXPECT_EQ(log.names, row.clicked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Window, PadOnAMessageBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GamepadTest, PadsMayBePluggedInAndOutWhileTheGameRuns) {
  UnplugAndSettle(pad, gamepad);
  pad.plug();
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 1; }));
  pressUntilClicks(PadButton::Start, 1);

  VirtualPad second;
  ASSERT_TRUE(WaitUntil([&] { return gamepad.attachedPads() == 2; }));
  makeSturdy();
  second.press(PadButton::West);
  UnplugAndSettle(pad, gamepad);
  makeSturdy();
  second.press(PadButton::West);
  UnplugAndSettle(second, gamepad);
  EXPECT_EQ(log.names, (std::vector<std::string>{"Button1", "magic_b", "magic_b"}));
}

}  // namespace
