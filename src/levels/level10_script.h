// Level 10's director: the salt sinks into the victim's coffee; the victim picks the cup up,
// drinks, spits, searches in shock and turns away as the prank button comes in.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level10Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level10Script)
  PRANK_INSTANCE(Level10Script)
  static void Describe(TypeBuilder<Level10Script>& t);

  Ref<SceneObject> salt;
  Ref<SceneObject> saltGlow;
  Ref<SceneObject> coffee;
  Ref<SceneObject> coffeeGlow;
  Ref<SceneObject> spit;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartEating();
  void StartSurprise();
  void StartSearching();
  void ReturnToIdle();
  void PrankButtonClick();
};

}  // namespace prank
