// Haptics: the light and medium impulses of pick-ups, placements and buttons. The SDL
// implementation rumbles a device where there is one; the recording one serves tests.
#pragma once

#include <vector>

namespace prank {

enum class HapticImpulse { Light, Medium };

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Impulse(HapticImpulse kind) = 0;
  void Light() { Impulse(HapticImpulse::Light); }
  void Medium() { Impulse(HapticImpulse::Medium); }
};

class RecordingHaptics : public Haptics {
 public:
  void Impulse(HapticImpulse kind) override { impulses.push_back(kind); }
  std::vector<HapticImpulse> impulses;
};

}  // namespace prank
