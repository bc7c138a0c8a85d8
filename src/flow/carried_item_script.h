// CarriedItemScript: a small copy of the held item in the prankster's hand, shown exactly while
// the hand holds something, so the player sees what is being carried to its spot.
#pragma once

#include <string>

#include "platform/scene/behaviour.h"

namespace prank {

class PlayerScript;

class CarriedItemScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(CarriedItemScript)
  static void Describe(TypeBuilder<CarriedItemScript>& t);

  void OnLevelStart() override;
  // After the frame's triggers and delayed calls, so the copy shows in the frame the hand fills.
  void LateUpdate() override;

  Ref<PlayerScript> player;
  Ref<SceneObject> holder;
  std::string handPart;

 private:
  bool inHand_ = false;
};

}  // namespace prank
