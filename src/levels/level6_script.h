// Level 6's director: a toy spider placed on the victim's game controller comes alive when the
// victim arrives; the victim flees in fear with the spider after it, then turns to face it.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level6Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level6Script)
  PRANK_INSTANCE(Level6Script)
  static void Describe(TypeBuilder<Level6Script>& t);

  Ref<SceneObject> spider;
  Ref<SceneObject> spiderGlow;
  Ref<SceneObject> place;
  Ref<SceneObject> placeGlow;
  Ref<SceneObject> joystick;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartRunAway();
  void StopRun();
  void PrankButtonClick();
};

}  // namespace prank
