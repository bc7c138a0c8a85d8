// Level 9's director: the box set down at the spot; when the victim arrives a cockroach jumps out
// of it, the victim runs off screaming, looks back, and the prank button follows 3.7 s after.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level9Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level9Script)
  PRANK_INSTANCE(Level9Script)
  static void Describe(TypeBuilder<Level9Script>& t);

  Ref<SceneObject> roach, box, boxGlow, place, placeGlow;
  // Its object is the victim object; that object's parent (the mount) runs away.
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji, playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void RoachJump();
  void StartToRun();
  void GoToIdle();
  void PrankButtonClick();
};

}  // namespace prank
