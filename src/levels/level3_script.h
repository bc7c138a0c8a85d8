// Level 3's director: the banknote put down on the counter slides away each time the victim bends
// for it; the victim turns, searches, follows it, tries again and gives up.
#pragma once

#include <string>

#include "levels/level_script.h"
#include "platform/anim/anim_driver.h"
#include "platform/scene/instance.h"

namespace prank {

class EmojisScript;

class Level3Script : public LevelScript {
 public:
  PRANK_BEHAVIOUR(Level3Script)
  PRANK_INSTANCE(Level3Script)
  static void Describe(TypeBuilder<Level3Script>& t);

  Ref<SceneObject> money;
  Ref<SceneObject> place;
  Ref<AnimDriver> victimAnimator;
  Ref<EmojisScript> victimEmoji;
  Ref<EmojisScript> playerEmoji;

  void OnCreate() override { RegisterSelf(); }

  void PlaceEvent(const std::string& what, const std::string& where) override;
  void VictimOnFinish() override;
  void MoneyRanAwayFirst();
  void FirstSearching();
  void FirstGoToNext();
  void SecondPickUp();
  void MoneyRanAwaySecond();
  void GoToDefeat();
  void PrankButtonClick();
};

}  // namespace prank
