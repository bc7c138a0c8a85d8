// Collider geometry for the Bullet world: what a collider measures at its object's world scale,
// and Bullet shapes that are resized in place when that scale changes (a zone growing in).
#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "core/math.h"
#include "platform/physics/collider.h"

namespace prank::physics {

// A collider's geometry in world units. Compared each frame to see whether its shape must change.
struct ShapeSizing {
  ColliderShape shape = ColliderShape::Box;
  Vec3 offset{};             // the collider's centre, scaled, in the object's rotated frame
  Vec3 halfExtents{};        // box
  float radius = 0.0f;       // sphere and capsule
  float halfSegment = 0.0f;  // capsule: half the length of its straight part
  bool valid = true;         // the authored sizes are finite and not negative

  // Nothing to collide with: zero size (a zone scaled to nothing) or unusable sizes.
  bool Empty() const;
  friend bool operator==(const ShapeSizing&, const ShapeSizing&) = default;
};

// Box: size × |scale|; sphere: radius × the largest |scale|; capsule: radius × the larger of
// |scale.x| and |scale.z|, height × |scale.y|.
ShapeSizing SizingOf(const Collider& collider, Vec3 lossyScale);

// A new shape for a non-empty sizing.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeSizing& sizing);
// Resizes shape to sizing in place; false when sizing needs a shape of another kind.
bool ResizeShape(btCollisionShape& shape, const ShapeSizing& sizing);

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(glm::quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat FromBt(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}
// The collider's place relative to its object's (or body's) position and rotation.
inline btTransform OffsetOf(const ShapeSizing& sizing) {
  return btTransform(btQuaternion::getIdentity(), ToBt(sizing.offset));
}

}  // namespace prank::physics
