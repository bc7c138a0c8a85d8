// Level 4's director: the bag of balls tipped out at the spot scatters across the floor, and the
// victim arriving on them slides 1.5 units and falls; the prank button follows 1.1 s later.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level4Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level4Script)
  PRANK_INSTANCE(Level4Script)
  static void Describe(TypeBuilder<Level4Script>& t);

  Ref<SceneObject> balls;
  Ref<SceneObject> ballsGlow;
  Ref<SceneObject> place;
  Ref<SceneObject> placeGlow;
  Ref<SceneObject> dropBalls;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void EnableBallsParticle();
  void StartToFall();
  void PrankButtonClick();
};

}  // namespace prank
