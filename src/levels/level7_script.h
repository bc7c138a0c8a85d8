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

  Ref<SceneObject> cd;         // the CD's copy; inactive until placed
  Ref<SceneObject> cdGlow;     // the CD's glow; off at the placement
  Ref<SceneObject> place;      // the placement spot (the player the CD goes into)
  Ref<SceneObject> placeGlow;  // the spot's glow; off at the end of the staging
  Ref<SceneObject> notes;      // the music notes; on from the start-prank press to the end
  Ref<SceneObject> zzz;        // the sleep effect over the victim; on until it wakes up
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;
  Ref<FieldOfView> fowScript;  // the victim's view cone, whose reach pulses from creation on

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
