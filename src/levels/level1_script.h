// Level 1's director: the phone placed over the lamp rings (notes rise) until the prank button,
// while the victim searches, is astonished, and the finish screen follows 4 s after the press.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level1Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level1Script)
  PRANK_INSTANCE(Level1Script)
  static void Describe(TypeBuilder<Level1Script>& t);

  Ref<SceneObject> phone;
  Ref<SceneObject> lamp;
  Ref<SceneObject> phoneNotes;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victrimEmoji;
  Ref<EmojisScript> playerEmoji;
  Ref<SceneObject> rightHand;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartPrankClick();
  void VictimStartDefeat();
  void PrankButtonClick();
};

}  // namespace prank
