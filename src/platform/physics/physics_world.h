// PhysicsWorld: the scene's Bullet world, stepped at a fixed 1/60 s from an accumulator before the
// per-frame hooks; delivers trigger-enter and collision-enter events and answers the two queries.
#pragma once

#include <memory>
#include <span>

#include "core/math.h"
#include "platform/scene/layer_set.h"
#include "platform/scene/scene.h"

namespace prank {

class Collider;
class PhysicsBody;
class HingeJoint;
class RayFan;
struct FanTarget;

struct OverlapHit {
  Collider* collider;
  SceneObject* object;
};

struct RayHit {
  bool hit = false;
  Vec3 point{};
  float distance = 0.0f;
  SceneObject* object = nullptr;
};

class PhysicsWorld : public SceneSystem {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  PhysicsWorld();
  ~PhysicsWorld() override;

  // Takes up what the game changed (transforms, scales, switched colliders, activation, body
  // settings), steps as many fixed steps as dt holds with the carry-over (at most a second's
  // worth; a longer stall is dropped), then delivers the enter events of the contacts that
  // began during them, in creation order of the pairs.
  void BeforeUpdate(Scene& scene, float dt) override;
  // Places the level's colliders and bodies in the world before its first frame.
  void AfterLevelStart(Scene& scene) override;

  // Enabled colliders (triggers included) on the given layers that overlap the sphere, in a
  // stable order. The span is valid until the next query. Both queries see the poses of the
  // last step.
  std::span<const OverlapHit> SphereOverlap(Vec3 centre, float radius, LayerSet layers);
  // The nearest enabled collider (triggers included) on the given layers that the ray meets
  // within maxDistance; dir must be a unit vector.
  RayHit CastRay(Vec3 origin, Vec3 dir, float maxDistance, LayerSet layers);
  // The world's side of a RayFan (ray_fan.h): what a fan from origin could meet within reach,
  // and the fraction along from -> to where a ray enters a shape the fan does not test itself.
  void GatherFan(RayFan& fan, Vec3 origin, float reach, LayerSet layers);
  float OtherFraction(const FanTarget& target, Vec3 from, Vec3 to) const;

  Vec3 gravity{0.0f, -9.81f, 0.0f};

  // Called by the components when they are attached or detached.
  void Add(Collider& c);
  void Remove(Collider& c);
  void Add(PhysicsBody& b);
  void Remove(PhysicsBody& b);
  void Add(HingeJoint& j);
  void Remove(HingeJoint& j);
  Vec3 VelocityOf(const PhysicsBody& b) const;
  void SetVelocityOf(PhysicsBody& b, Vec3 v);
  // Sets the velocity and holds it for every step of the next frame (PhysicsBody::DriveVelocity).
  void DriveVelocityOf(PhysicsBody& b, Vec3 v);
  void WakeUp(PhysicsBody& b);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The queries as game code calls them; a scene without physics answers "nothing".
std::span<const OverlapHit> SphereOverlap(Scene& scene, Vec3 centre, float radius, LayerSet layers);
RayHit CastRay(Scene& scene, Vec3 origin, Vec3 dir, float maxDistance, LayerSet layers);

}  // namespace prank
