// Level 11's director: the horn goes into the fridge and the door swings shut; when the victim
// reaches for the fridge the door swings open, the horn blares with notes and the victim gives up.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level11Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level11Script)
  PRANK_INSTANCE(Level11Script)
  static void Describe(TypeBuilder<Level11Script>& t);

  Ref<SceneObject> horn;        // the horn's copy in the fridge; inactive until placed
  Ref<SceneObject> hornGlow;    // off at the placement
  Ref<SceneObject> fridge;      // the placement spot
  Ref<SceneObject> fridgeGlow;  // off at the end of the staging
  Ref<SceneObject> fridgeDoor;  // swung about its local y axis, pivot at its hinge edge
  Ref<SceneObject> notes;       // the sound notes, shown from "OpenDoor"
  Ref<AnimDriver> victimAnimator;
  Ref<AnimDriver> hornAnimator;  // the horn's shake, from "OpenDoor" to the prank button press
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void OpenDoor();
  void EnablePrankButton();
  void PrankButtonClick();
};

}  // namespace prank
