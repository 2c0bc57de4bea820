// SPDX-FileCopyrightText: 2026 The zeru authors
// SPDX-License-Identifier: MIT

#include "game/app/gamepad_input.h"

#include <SDL.h>

#include <chrono>
#include <map>
#include <optional>
#include <system_error>
#include <utility>

#include "game/error_line.h"
#include "game/window/main_window.h"

namespace {

// While a controller is attached, SDL is read every 16 ms (about once a frame at 60 Hz), well
// inside what a controller's kernel buffer holds. With none, a new one is looked for four times a
// second, which costs next to nothing.
constexpr auto kReadInterval = std::chrono::milliseconds(16);
constexpr auto kLookInterval = std::chrono::milliseconds(250);

std::optional<PadButton> FromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_X:
      return PadButton::West;
    case SDL_CONTROLLER_BUTTON_Y:
      return PadButton::North;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK:
      return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::Right;
    default:
      return std::nullopt;
  }
}

// The controllers the reading thread has opened, by SDL's instance number.
class OpenPads {
 public:
  OpenPads() = default;
  OpenPads(const OpenPads&) = delete;
  OpenPads& operator=(const OpenPads&) = delete;
  ~OpenPads() {
    for (auto& [instance, pad] : pads_) SDL_GameControllerClose(pad);
  }

  // Opens the controller at `deviceIndex`; false when it is open already or cannot be opened
  // (then SDL_GetError says why, or is empty).
  bool open(int deviceIndex) {
    SDL_ClearError();
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || pads_.count(instance)) return false;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return false;
    pads_[instance] = pad;
    return true;
  }

  bool close(SDL_JoystickID instance) {
    auto it = pads_.find(instance);
    if (it == pads_.end()) return false;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    return true;
  }

  bool empty() const { return pads_.empty(); }

 private:
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace

GamepadInput::GamepadInput(const TForm1& window, std::function<void()> back, PadConfirm confirm,
                           NamePicker* names)
    : window_(window), back_(std::move(back)), names_(names), confirm_(confirm) {
  // SDL's own SIGINT and SIGTERM handlers would swallow a Ctrl+C meant for the game.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // South is always the lower face button, also on pads whose labels put A on the right.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    report(SDL_GetError());
    return;
  }
  started_ = true;
  try {
    reader_ = std::thread([this] {
      readPads();
      // SDL frees its per-thread state (the error text) only on threads it made itself.
      SDL_TLSCleanup();
    });
  } catch (const std::system_error& error) {
    report(error.what());
  }
}

GamepadInput::~GamepadInput() {
  if (reader_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    reader_.join();
  }
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// SDL_PollEvent also gathers what the controllers did since the last call, in order. This is the
// only reader of SDL's event queue in the game: the other events (the sound device's) are dropped.
void GamepadInput::readPads() {
  OpenPads pads;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    lock.unlock();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
          if (pads.open(event.cdevice.which)) {
            countPad(+1);
          } else if (const char* why = SDL_GetError(); why != nullptr && *why != '\0') {
            report(why);
          }
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          if (pads.close(event.cdevice.which)) countPad(-1);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (std::optional<PadButton> pressed = FromSdl(event.cbutton.button)) handOver(*pressed);
          break;
        default:
          break;
      }
    }
    lock.lock();
    wake_.wait_for(lock, pads.empty() ? kLookInterval : kReadInterval, [this] { return stopping_; });
  }
}

void GamepadInput::handOver(PadButton pressed) {
  QMetaObject::invokeMethod(
      this, [this, pressed] { PressPadButton(window_, pressed, back_, confirm_, names_); }, Qt::QueuedConnection);
}

void GamepadInput::countPad(int change) {
  QMetaObject::invokeMethod(
      this, [this, change] { attachedPads_ += change; }, Qt::QueuedConnection);
}

void GamepadInput::report(const std::string& message) {
  if (reported_.insert(message).second) WriteErrorLine("zeru: gamepad: " + message);
}
