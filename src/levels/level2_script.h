// Level 2's director: the bucket set on top of the door tips over and falls when the victim opens
// the door, the water comes down on the victim, and the prank button slides in at once.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level2Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level2Script)
  PRANK_INSTANCE(Level2Script)
  static void Describe(TypeBuilder<Level2Script>& t);

  Ref<SceneObject> bucket;
  Ref<SceneObject> door;
  Ref<SceneObject> water;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void WaterOn();
  void PrankButtonClick();

 private:
  void RemoveHinge();
};

}  // namespace prank
