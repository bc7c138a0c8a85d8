// SoundCueScript: a gag's own sound (a fall, a scream): its clip plays once, through the camera's
// sounds and so under the "Music" switch, when a parameter of an animation driver first turns on.
#pragma once

#include <string>

#include "platform/anim/anim_driver.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/behaviour.h"

namespace prank {

class SoundCueScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(SoundCueScript)
  static void Describe(TypeBuilder<SoundCueScript>& t);

  Ref<AnimDriver> driver;
  std::string parameter;
  SoundClip clip;

  // Starts the watch: a routine that waits, frame by frame, for the parameter to turn on.
  void OnLevelStart() override;
  bool ParameterOn() const;
  void Play();
};

}  // namespace prank
