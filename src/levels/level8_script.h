// Level 8's director: the glue spread where the sleeping victim will stand up; from the start-prank
// press the victim wakes, is astonished and falls, and the prank button follows 5.5 s after it.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;
class FieldOfView;

class Level8Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level8Script)
  PRANK_INSTANCE(Level8Script)
  static void Describe(TypeBuilder<Level8Script>& t);

  Ref<SceneObject> glue, glueGlow, place, placeGlow, glueParticle, zzz;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji, playerEmoji;
  Ref<FieldOfView> fowScript;

  void OnCreate() override { RegisterSelf(); }
  // Every director of this class pulses the cone it names, registered or not.
  void OnLevelStart() override;

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartPrankButtonClick();
  void WakeUp();
  void Fall();
  void EnableUI();
  void PrankButtonClick();
};

}  // namespace prank
