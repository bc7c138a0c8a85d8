/*
 * Turns a collider and its world scale into plain measurements, and those into Bullet shapes.
 * SizingOf measures, Empty tells whether there is anything to collide with, MakeShape builds a
 * shape and ResizeShape later rewrites it in place. When ResizeShape answers false the kind has
 * changed, and a new shape from MakeShape is needed. The small shape classes exist to reach
 * Bullet's protected dimensions.
 */
#include "platform/physics/shape_sizing.h"

#include <algorithm>
#include <cmath>

namespace prank::physics {

namespace {

// Below this a collider measures nothing (a zone scaled to zero overlaps nothing).
constexpr float kTiny = 1e-5f;
// Bullet's usual margin; thin boxes get a smaller one so their corners stay where they are.
constexpr btScalar kBoxMargin = 0.04f;

bool Finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 Abs(Vec3 v) {
  return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

class BoxShape final : public btBoxShape {
 public:
  explicit BoxShape(const ShapeSizing& sizing) : btBoxShape(btVector3(1, 1, 1)) { Resize(sizing); }
  // Bullet stores a box as a core without its margin, so the margin is taken off here and the
  // outer size stays exact. A smallest half extent of 0.5 keeps the margin 0.04 and a core of
  // 0.46; one of 0.02 gets 0.005 and 0.015, so the core cannot turn negative.
  void Resize(const ShapeSizing& sizing) {
    const btVector3 half = ToBt(sizing.halfExtents);
    const btScalar margin = std::min(kBoxMargin, half[half.minAxis()] * btScalar(0.25));
    m_collisionMargin = margin;
    m_implicitShapeDimensions = half - btVector3(margin, margin, margin);
  }
};

class SphereShape final : public btSphereShape {
 public:
  explicit SphereShape(const ShapeSizing& sizing) : btSphereShape(sizing.radius) {}
  void Resize(const ShapeSizing& sizing) { setUnscaledRadius(sizing.radius); }
};

class CapsuleShape final : public btCapsuleShape {
 public:
  explicit CapsuleShape(const ShapeSizing& sizing)
      : btCapsuleShape(sizing.radius, 2.0f * sizing.halfSegment) {}
  void Resize(const ShapeSizing& sizing) {
    m_implicitShapeDimensions.setValue(sizing.radius, sizing.halfSegment, sizing.radius);
    m_collisionMargin = sizing.radius;
  }
};

int ShapeTypeFor(ColliderShape s) {
  switch (s) {
    case ColliderShape::Box:
      return BOX_SHAPE_PROXYTYPE;
    case ColliderShape::Sphere:
      return SPHERE_SHAPE_PROXYTYPE;
    case ColliderShape::Capsule:
      return CAPSULE_SHAPE_PROXYTYPE;
  }
  return -1;
}

}  // namespace

bool ShapeSizing::Empty() const {
  if (!valid) return true;
  switch (shape) {
    case ColliderShape::Box:
      // One flat axis is enough to make a box empty. A capsule is judged by radius alone, since
      // without a straight part it is still a sphere.
      return std::min({halfExtents.x, halfExtents.y, halfExtents.z}) <= kTiny;
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
      return radius <= kTiny;
  }
  return true;
}

ShapeSizing SizingOf(const Collider& c, Vec3 lossyScale) {
  ShapeSizing sizing;
  sizing.shape = c.shape;
  const bool finite = Finite(c.center) && Finite(c.size) && std::isfinite(c.radius) &&
                      std::isfinite(c.height) && Finite(lossyScale);
  if (!finite || c.size.x < 0 || c.size.y < 0 || c.size.z < 0 || c.radius < 0 || c.height < 0) {
    sizing.valid = false;  // every size stays 0, so an unusable collider compares equal each frame
    return sizing;
  }
  const Vec3 s = Abs(lossyScale);
  // The offset keeps the sign of the scale while sizes use its absolute value: at scale.x = -2 a
  // centre at x = 1 moves to -2, but a width of 3 still gives a half extent of 3.
  sizing.offset = {c.center.x * lossyScale.x, c.center.y * lossyScale.y, c.center.z * lossyScale.z};
  switch (c.shape) {
    case ColliderShape::Box:
      sizing.halfExtents = {c.size.x * s.x * 0.5f, c.size.y * s.y * 0.5f, c.size.z * s.z * 0.5f};
      break;
    case ColliderShape::Sphere:
      sizing.radius = c.radius * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Capsule:
      sizing.radius = c.radius * std::max(s.x, s.z);
      // Height includes both caps. Radius 0.5 and height 2 leave 1 - 0.5 = 0.5; a height of 0.8
      // would give -0.1 and becomes 0, a sphere.
      sizing.halfSegment = std::max(0.0f, c.height * s.y * 0.5f - sizing.radius);
      break;
  }
  return sizing;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSizing& sizing) {
  switch (sizing.shape) {
    case ColliderShape::Box:
      return std::make_unique<BoxShape>(sizing);
    case ColliderShape::Sphere:
      return std::make_unique<SphereShape>(sizing);
    case ColliderShape::Capsule:
      return std::make_unique<CapsuleShape>(sizing);
  }
  return nullptr;
}

bool ResizeShape(btCollisionShape& shape, const ShapeSizing& sizing) {
  // The casts below are unchecked, so shape must come from MakeShape; a matching Bullet type alone
  // does not prove the class.
  if (shape.getShapeType() != ShapeTypeFor(sizing.shape)) return false;
  switch (sizing.shape) {
    case ColliderShape::Box:
      static_cast<BoxShape&>(shape).Resize(sizing);
      break;
    case ColliderShape::Sphere:
      static_cast<SphereShape&>(shape).Resize(sizing);
      break;
    case ColliderShape::Capsule:
      static_cast<CapsuleShape&>(shape).Resize(sizing);
      break;
  }
  return true;
}

}  // namespace prank::physics
