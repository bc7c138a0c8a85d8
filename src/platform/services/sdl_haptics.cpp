/*
 * Plays light and medium impulses as timed rumbles on SDL's device 0. The first Impulse runs Open,
 * which is tried once per object whether or not it succeeds; later calls use the device it kept or
 * return at once.
 */
#include "platform/services/sdl_haptics.h"

#include <SDL.h>

#include <string>

#include "platform/services/log.h"

namespace prank {

namespace {

struct Rumble {
  float strength;  // 0 to 1
  Uint32 millis;
};

constexpr Rumble RumbleFor(HapticImpulse kind) {
  return kind == HapticImpulse::Light ? Rumble{0.3f, 20} : Rumble{0.6f, 40};
}

}  // namespace

SdlHaptics::~SdlHaptics() {
  // The device goes first, while the subsystem it depends on is still running.
  if (device_) SDL_HapticClose(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Report(const std::string& problem) {
  if (reported_) return;
  reported_ = true;
  Log::Write("HAPTICS: " + problem + "; impulses are off");
}

void SdlHaptics::Open() {
  // Set before any step can fail, so a failed start is not repeated at each impulse.
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    Report(std::string("cannot start haptics: ") + SDL_GetError());
    return;
  }
  subsystemStarted_ = true;
  if (SDL_NumHaptics() < 1) {
    Report("no haptic device");
    return;
  }
  SDL_Haptic* device = SDL_HapticOpen(0);
  if (!device) {
    Report(std::string("cannot open the haptic device: ") + SDL_GetError());
    return;
  }
  if (SDL_HapticRumbleSupported(device) != SDL_TRUE || SDL_HapticRumbleInit(device) != 0) {
    Report("the haptic device cannot rumble");
    SDL_HapticClose(device);
    return;
  }
  // Kept only once rumble is initialised, so a non-null device_ is ready to play.
  device_ = device;
}

void SdlHaptics::Impulse(HapticImpulse kind) {
  if (!tried_) Open();
  if (!device_) return;
  const Rumble rumble = RumbleFor(kind);
  if (SDL_HapticRumblePlay(device_, rumble.strength, rumble.millis) != 0) {
    Report(std::string("rumble failed: ") + SDL_GetError());
    // tried_ stays true, so the device is not opened again and later impulses do nothing.
    SDL_HapticClose(device_);
    device_ = nullptr;
  }
}

}  // namespace prank
