// RayFan: many rays from one origin within one reach, the way a view cone casts its fan. The
// colliders in reach are gathered once; each ray then meets only those, boxes and spheres exactly.
#pragma once

#include <vector>

#include "core/math.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/layer_set.h"

namespace prank {

// One gathered shape, placed in the world: its centre and the world axes of its own frame.
struct FanTarget {
  enum class Kind { Box, Sphere, Capsule, Other };
  Kind kind = Kind::Other;
  Vec3 centre{};
  Vec3 axis[3]{};            // the shape's x, y and z axes in world space
  Vec3 halfExtents{};        // box
  float radius = 0.0f;       // sphere and capsule
  float halfSegment = 0.0f;  // capsule: half its straight part, along its y axis
  SceneObject* object = nullptr;
  const void* co = nullptr;     // Other: the world's collision object and shape, which the
  const void* shape = nullptr;  // world tests itself
};

class RayFan {
 public:
  // Room for the shapes a room's fan meets, so that the first fans allocate nothing either.
  RayFan() { targets_.reserve(kTargetRoom); }

  // Gathers the enabled colliders (triggers included) on the layers whose bounds reach within
  // reach of origin, as the world stands now. A scene without physics gathers nothing.
  void Gather(Scene& scene, Vec3 origin, float reach, LayerSet layers);
  // What CastRay from the gathered origin answers for a ray that stays within the reach.
  RayHit Cast(Vec3 dir, float maxDistance) const;

 private:
  friend class PhysicsWorld;
  static constexpr std::size_t kTargetRoom = 128;
  const PhysicsWorld* world_ = nullptr;
  Vec3 origin_{};
  std::vector<FanTarget> targets_;  // keeps its capacity from fan to fan
};

// The fraction along from -> from + delta where the ray enters the shape, or 1 when it does not
// within the segment. A ray starting inside a shape does not meet it.
float RayBoxFraction(const FanTarget& box, Vec3 from, Vec3 delta);
float RaySphereFraction(const FanTarget& sphere, Vec3 from, Vec3 delta);
float RayCapsuleFraction(const FanTarget& capsule, Vec3 from, Vec3 delta);

}  // namespace prank
