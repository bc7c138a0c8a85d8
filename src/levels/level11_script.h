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

  Ref<SceneObject> horn;
  Ref<SceneObject> hornGlow;
  Ref<SceneObject> fridge;
  Ref<SceneObject> fridgeGlow;
  Ref<SceneObject> fridgeDoor;
  Ref<SceneObject> notes;
  Ref<AnimDriver> victimAnimator;
  Ref<AnimDriver> hornAnimator;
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
