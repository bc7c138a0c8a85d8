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

  Ref<SceneObject> phone;       // the phone's copy over the lamp; inactive until placed
  Ref<SceneObject> lamp;        // the placement spot; only its world position is read
  Ref<SceneObject> phoneNotes;  // effect at the phone, shown from the start-prank press
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victrimEmoji;  // the bubble over the victim
  Ref<EmojisScript> playerEmoji;
  Ref<SceneObject> rightHand;  // not read by level 1's steps

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartPrankClick();
  void VictimStartDefeat();
  void PrankButtonClick();
};

}  // namespace prank
