/*
 * Folds keys and pads into one walk direction and two button events. Translate updates the shared
 * state, the key counts in held_ and the stick position in stick_, and Update works out the
 * direction from both and reports it only when it differs from the last one sent. Pads come and go
 * through SDL's device events, which also pass through Translate, so OpenPads alone opens none.
 */
#include "platform/app/input/sdl_controls.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/log.h"

namespace prank {

namespace {

// The walk direction a key stands for, or -1.
int KeyOf(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_W:
    case SDL_SCANCODE_UP:
      return 0;
    case SDL_SCANCODE_S:
    case SDL_SCANCODE_DOWN:
      return 1;
    case SDL_SCANCODE_A:
    case SDL_SCANCODE_LEFT:
      return 2;
    case SDL_SCANCODE_D:
    case SDL_SCANCODE_RIGHT:
      return 3;
    default:
      return -1;
  }
}

float AxisValue(Sint16 v) {
  // A Sint16 goes down to -32768, which would give slightly less than -1 without the clamp.
  return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

void SdlControls::PadCloser::operator()(_SDL_GameController* pad) const {
  SDL_GameControllerClose(pad);
}

SdlControls::~SdlControls() {
  // The pads are closed by hand here because members are destroyed only after this body, when the
  // controller subsystem would already be shut down.
  pads_.clear();
  if (padsOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool SdlControls::OpenPads() {
  // A second call must not start the subsystem again: the destructor quits it only once.
  if (padsOpen_) return true;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Write(std::string("INPUT: no game controller support: ") + SDL_GetError());
    return false;
  }
  padsOpen_ = true;  // SDL reports the pads already plugged in as added
  return true;
}

void SdlControls::PadAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Write(std::string("INPUT: a game controller could not be opened: ") + SDL_GetError());
    return;
  }
  // An added event carries a device index, a removed one an instance id, so pads are compared by
  // instance id here and in PadRemoved.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  for (const auto& p : pads_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.get())) == id) {
      SDL_GameControllerClose(pad);  // SDL opened the same pad again: keep one reference
      return;
    }
  }
  const char* name = SDL_GameControllerName(pad);
  Log::Write(std::string("INPUT: game controller connected: ") + (name ? name : "unnamed"));
  pads_.emplace_back(pad);
}

void SdlControls::PadRemoved(int instanceId) {
  const auto gone = std::remove_if(pads_.begin(), pads_.end(), [instanceId](const auto& p) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p.get())) == instanceId;
  });
  if (gone == pads_.end()) return;
  pads_.erase(gone, pads_.end());
  Log::Write("INPUT: game controller disconnected");
  // All pads share one stick_, so losing one of them centres it. Otherwise the walk could go on,
  // as an unplugged stick sends no more motion; the Update after this call sends the stop.
  stick_ = {};
}

std::optional<PointerEvent> SdlControls::Translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      const SDL_Scancode code = event.key.keysym.scancode;
      if (const int key = KeyOf(code); key >= 0) {
        // Repeats have no key-up of their own and would leave the count too high.
        if (event.key.repeat) return std::nullopt;
        // With W and the up arrow both down the count is 2, and letting go of one still walks. The
        // floor of 0 is for a key released after a focus loss has cleared the counts: at -1, the
        // next press would only bring it back to 0 and not walk.
        held_[static_cast<std::size_t>(key)] =
            std::max(0, held_[static_cast<std::size_t>(key)] + (down ? 1 : -1));
        return Update();
      }
      if (!down || event.key.repeat) return std::nullopt;
      const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
      if (code == SDL_SCANCODE_SPACE ||
          ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) && !alt)) {
        return PointerEvent{PointerEvent::Kind::Confirm, {}};
      }
      if (code == SDL_SCANCODE_ESCAPE) return PointerEvent{PointerEvent::Kind::Back, {}};
      return std::nullopt;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        stick_.x = AxisValue(event.caxis.value);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        stick_.y = 0.0f - AxisValue(event.caxis.value);  // the pad's y grows downward (no -0)
      } else {
        return std::nullopt;
      }
      return Update();
    case SDL_CONTROLLERBUTTONDOWN:
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_A)
        return PointerEvent{PointerEvent::Kind::Confirm, {}};
      if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START)
        return PointerEvent{PointerEvent::Kind::Back, {}};
      return std::nullopt;
    case SDL_CONTROLLERDEVICEADDED:
      PadAdded(event.cdevice.which);
      return std::nullopt;
    case SDL_CONTROLLERDEVICEREMOVED:
      PadRemoved(event.cdevice.which);
      return Update();
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return std::nullopt;
      // Key-ups may go to another window from now on, so a key held at this moment could otherwise
      // stay held for good.
      held_ = {};
      stick_ = {};
      return Update();
    default:
      return std::nullopt;
  }
}

std::optional<PointerEvent> SdlControls::Update() {
  Vec2 d{};
  const float stick = Length(stick_);
  // A stick past the dead zone overrides the keys. Pushed up to 0.625 it gives (0.625 - 0.25) /
  // 0.75 = 0.5, and a corner at (1, 1) is held to length 1.
  if (stick > kDeadZone) {
    // Past the dead zone the stick's travel is stretched back to 0..1, so a light push creeps.
    const float reach = std::min(1.0f, (stick - kDeadZone) / (1.0f - kDeadZone));
    d = {stick_.x / stick * reach, stick_.y / stick * reach};
  } else {
    // Opposite keys cancel out. Up and Right together give (1, 1), which the next step shortens to
    // about (0.71, 0.71) so that diagonals are no faster.
    d = {static_cast<float>((held_[Right] > 0) - (held_[Left] > 0)),
         static_cast<float>((held_[Up] > 0) - (held_[Down] > 0))};
    if (const float l = Length(d); l > 1.0f) d = {d.x / l, d.y / l};
  }
  // Exact comparison is enough, as the same input yields the same floats; it keeps a second key
  // for the same direction from sending the walk again.
  if (d.x == direction_.x && d.y == direction_.y) return std::nullopt;
  direction_ = d;
  return PointerEvent{PointerEvent::Kind::Walk, d};
}

}  // namespace prank
