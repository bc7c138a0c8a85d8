// SdlHaptics: the light and medium impulses as short rumbles on the first haptic device SDL
// finds. Without a device, or one that cannot rumble, impulses do nothing.
#pragma once

#include <string>

#include "platform/services/haptics.h"

struct _SDL_Haptic;

namespace prank {

class SdlHaptics : public Haptics {
 public:
  SdlHaptics() = default;
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  // The first call starts SDL's haptic subsystem and opens the device. Problems are logged at
  // most once ("HAPTICS: ..."), after which impulses are silently skipped.
  void Impulse(HapticImpulse kind) override;

  // True once a device that can rumble has been opened.
  bool HasDevice() const { return device_ != nullptr; }

 private:
  void Open();
  void Report(const std::string& problem);

  _SDL_Haptic* device_ = nullptr;
  bool tried_ = false;
  bool subsystemStarted_ = false;
  bool reported_ = false;
};

}  // namespace prank
