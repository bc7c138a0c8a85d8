// PhysicsBody: a rigid body on a scene object whose velocity the game sets and reads back. The
// physics world writes its pose to the object after every step.
#pragma once

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class PhysicsBody : public Component {
 public:
  PRANK_COMPONENT(PhysicsBody)

  float mass = 1.0f;
  float linearDamping = 0.0f;  // fraction of velocity lost per second (Bullet's damping)
  float angularDamping = 0.05f;
  bool freezeRotation = false;  // characters stay upright
  bool isKinematic = false;     // moved by its transform, pushes dynamic bodies
  bool useGravity = true;
  float friction = 0.5f;

  // Setting the velocity wakes the body. Reading returns the body's current velocity.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 v);
  // A velocity the game sets every frame (a walk under a stick): set like SetVelocity, and held
  // besides for every fixed step of the next frame, so that a frame that covers several steps
  // (a slow frame rate) moves the body as far as as many frames of one step each would.
  void DriveVelocity(Vec3 v);
  void WakeUp();

  void OnAttach() override;
  void OnDetach() override;

  // Used by the physics world: the velocity asked for before the body exists in the world.
  Vec3 pendingVelocity{};
  void* worldHandle = nullptr;  // the world's own record of this body; not owned here

 private:
  // Hands the velocity to the world, or keeps it until the body is in one.
  void PassVelocity(Vec3 v, bool driven);
};

}  // namespace prank
