// The physics components find their scene's world when they are attached and leave it when they
// are detached; a scene without a PhysicsWorld leaves them inert.
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/physics_world.h"

namespace prank {

namespace {

// Looked up afresh on each call and null in a scene without a world, so callers check the result.
PhysicsWorld* WorldOf(const Component& c) {
  return c.GetScene().GetSystem<PhysicsWorld>();
}

}  // namespace

void Collider::OnAttach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Add(*this);
}
void Collider::OnDetach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Remove(*this);
}

void PhysicsBody::OnAttach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Add(*this);
}
void PhysicsBody::OnDetach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Remove(*this);
}

Vec3 PhysicsBody::Velocity() const {
  // Before the body has a world record, reading gives back the last velocity set.
  if (!worldHandle) return pendingVelocity;
  const PhysicsWorld* w = WorldOf(*this);
  return w ? w->VelocityOf(*this) : pendingVelocity;
}

void PhysicsBody::SetVelocity(Vec3 v) {
  PassVelocity(v, false);
}

void PhysicsBody::DriveVelocity(Vec3 v) {
  PassVelocity(v, true);
}

// Both setters end here. Without a world record or a world, the value waits in pendingVelocity,
// where Velocity() finds it, and the driven flag is not kept. With both, the world takes the value
// and pendingVelocity is left as it was.
void PhysicsBody::PassVelocity(Vec3 v, bool driven) {
  PhysicsWorld* w = worldHandle ? WorldOf(*this) : nullptr;
  if (!w) {
    pendingVelocity = v;
  } else if (driven) {
    w->DriveVelocityOf(*this, v);
  } else {
    w->SetVelocityOf(*this, v);
  }
}

// Unlike a velocity, a wake-up asked for before the body has a world record is dropped.
void PhysicsBody::WakeUp() {
  if (PhysicsWorld* w = worldHandle ? WorldOf(*this) : nullptr) w->WakeUp(*this);
}

void HingeJoint::OnAttach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Add(*this);
}
void HingeJoint::OnDetach() {
  if (PhysicsWorld* w = WorldOf(*this)) w->Remove(*this);
}

}  // namespace prank
