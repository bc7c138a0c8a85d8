// Level 7's director: the victim sleeps under a view cone whose reach pulses; a CD goes into the
// player, and from the start-prank press the music plays, the victim wakes up and searches.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;
class FieldOfView;

class Level7Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level7Script)
  PRANK_INSTANCE(Level7Script)
  static void Describe(TypeBuilder<Level7Script>& t);

  Ref<SceneObject> cd;
  Ref<SceneObject> cdGlow;
  Ref<SceneObject> place;
  Ref<SceneObject> placeGlow;
  Ref<SceneObject> notes;
  Ref<SceneObject> zzz;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;
  Ref<FieldOfView> fowScript;

  // Registers, and starts the cone's pulse even when another director holds Instance.
  void OnCreate() override;

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void StartPrankButtonClick();
  void WakeUp();
  void StartSearching();
  void StartDefeat();
  void PrankButtonClick();
};

}  // namespace prank
