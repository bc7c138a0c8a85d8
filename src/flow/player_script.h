// PlayerScript: the prankster. The stick sets its velocity, facing and walk animation each frame;
// it also carries the name of the item in its hand ("" while the hand is empty).
#pragma once

#include <string>

#include "core/math.h"
#include "platform/anim/anim_driver.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/instance.h"

namespace prank {

class PlayerScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(PlayerScript)
  PRANK_INSTANCE(PlayerScript)
  static void Describe(TypeBuilder<PlayerScript>& t);

  void OnCreate() override;

  // sp: the stick offset in pixels (press point minus pointer); max: the stick radius.
  void MovePlayer(Vec2 sp, float max);
  // Switches the walk animation off; the body keeps its velocity.
  void StopWalking();
  void ActivateInventory(const std::string& thing);
  void DeactivateInventory();

  // Metres a second along each axis with the stick pushed fully that way.
  static constexpr float kWalkSpeed = 5.0f;

  Ref<SceneObject> playerModel;
  Ref<PhysicsBody> playerRB;
  Ref<AnimDriver> playerAn;
  std::string whatInMyHand;
};

}  // namespace prank
