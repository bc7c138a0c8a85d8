// Level 5's director: the hot sauce poured over the victim's food; the victim picks it up, eats,
// is shocked and runs about the kitchen on fire, then stands panting until the prank button.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level5Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level5Script)
  PRANK_INSTANCE(Level5Script)
  static void Describe(TypeBuilder<Level5Script>& t);

  Ref<SceneObject> sauce;
  Ref<SceneObject> sauceGlow;
  Ref<SceneObject> food;
  Ref<SceneObject> foodGlow;
  Ref<SceneObject> sauceOnFood;
  Ref<SceneObject> fire;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void EnableSauceOnFood();
  void StartEating();
  void StartSurprise();
  void StartRun();
  void StartRun2();
  void ReturnToIdle();
  void PrankButtonClick();
};

}  // namespace prank
