// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

// A game controller for the real-window tests, plugged into the game's own SDL from inside its
// process: there is no uinput to make one the system sees. Loaded with LD_PRELOAD, it waits until
// the game has started SDL's game controllers, attaches a virtual one and, once the game has
// opened it, presses its buttons as lines on a FIFO ask:
//   ZERU_TEST_PAD_FIFO  read a line at a time: "press <button>", a button of kButtons
//   ZERU_TEST_PAD_LOG   appended to, a line each: "ready" once the game has the pad open,
//                       "pressed <button>" once SDL has read the button down and up again,
//                       "refused: <line>" for a line it does not understand, "gone" when the
//                       pad is no longer open.
// Without both variables it does nothing.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "common/test_pad.h"

namespace {

struct NamedButton {
  std::string_view name;
  SDL_GameControllerButton button;
};

constexpr NamedButton kButtons[] = {
    {"south", SDL_CONTROLLER_BUTTON_A},
    {"east", SDL_CONTROLLER_BUTTON_B},
    {"west", SDL_CONTROLLER_BUTTON_X},
    {"north", SDL_CONTROLLER_BUTTON_Y},
    {"start", SDL_CONTROLLER_BUTTON_START},
    {"back", SDL_CONTROLLER_BUTTON_BACK},
    {"dpad_up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"dpad_down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"dpad_left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"dpad_right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

// The game reads its pads every 16 ms; this polls SDL's state a few times within that.
constexpr auto kPoll = std::chrono::milliseconds(2);

// The pad's state as SDL last read it: 0 or 1, or -1 once no one has it open. The joystick is
// looked up under SDL's joystick lock each time, so that a pad the game closes (or SDL shut down)
// is never touched after it is freed.
int ReadButton(SDL_JoystickID pad, SDL_GameControllerButton button) {
  SDL_LockJoysticks();
  SDL_Joystick* joystick = SDL_WasInit(SDL_INIT_JOYSTICK) != 0 ? SDL_JoystickFromInstanceID(pad) : nullptr;
  const int state = joystick != nullptr ? SDL_JoystickGetButton(joystick, button) : -1;
  SDL_UnlockJoysticks();
  return state;
}

bool SetButton(SDL_JoystickID pad, SDL_GameControllerButton button, Uint8 state) {
  SDL_LockJoysticks();
  SDL_Joystick* joystick = SDL_WasInit(SDL_INIT_JOYSTICK) != 0 ? SDL_JoystickFromInstanceID(pad) : nullptr;
  const bool set = joystick != nullptr && SDL_JoystickSetVirtualButton(joystick, button, state) == 0;
  SDL_UnlockJoysticks();
  return set;
}

// Holds the button down until SDL has read it down, then up until SDL has read that: a press
// let go of before the game's next read would never reach it.
bool Press(SDL_JoystickID pad, SDL_GameControllerButton button) {
  for (Uint8 state : {Uint8{1}, Uint8{0}}) {
    if (!SetButton(pad, button, state)) return false;
    for (int read; (read = ReadButton(pad, button)) != state;) {
      if (read < 0) return false;
      std::this_thread::sleep_for(kPoll);
    }
  }
  return true;
}

// The device's instance number, or -1 (then SDL_GetError says why).
SDL_JoystickID PlugIn() {
  SDL_VirtualJoystickDesc pad = TestPadDescription();
  SDL_LockJoysticks();
  const int device = SDL_JoystickAttachVirtualEx(&pad);
  const SDL_JoystickID instance = device >= 0 ? SDL_JoystickGetDeviceInstanceID(device) : -1;
  SDL_UnlockJoysticks();
  return instance;
}

void Run(std::string fifoPath, std::string logPath) {
  std::ofstream log(logPath, std::ios::app);
  // Until the game has started SDL's game controllers there is nothing to plug the pad into.
  while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const SDL_JoystickID pad = PlugIn();
  if (pad < 0) {
    log << "cannot plug in: " << SDL_GetError() << std::endl;
    return;
  }
  // A button pressed before the game opens the pad raises no event for it.
  while (SDL_GameControllerFromInstanceID(pad) == nullptr)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  log << "ready" << std::endl;

  std::ifstream fifo(fifoPath);
  for (std::string line; std::getline(fifo, line);) {
    const NamedButton* named = nullptr;
    for (const NamedButton& button : kButtons)
      if (line == "press " + std::string(button.name)) named = &button;
    if (named == nullptr) {
      log << "refused: " << line << std::endl;
    } else if (Press(pad, named->button)) {
      log << "pressed " << named->name << std::endl;
    } else {
      log << "gone" << std::endl;
      return;
    }
  }
}

__attribute__((constructor)) void StartPad() {
  const char* fifo = std::getenv("ZERU_TEST_PAD_FIFO");
  const char* log = std::getenv("ZERU_TEST_PAD_LOG");
  if (fifo == nullptr || log == nullptr) return;
  // Left to run until the game ends: it waits on the FIFO, which the test keeps open.
  std::thread(Run, std::string(fifo), std::string(log)).detach();
}

}  // namespace
