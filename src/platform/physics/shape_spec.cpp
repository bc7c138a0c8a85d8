/*
 * Measures a collider in world units and keeps a matching Bullet shape for it. The path runs from
 * SpecOf, which yields a comparable ShapeSpec, through Empty to MakeShape for a first shape or
 * ResizeShape for an existing one. Resizing changes the same shape object, so pointers to it stay
 * good; only a change of kind calls for a new one.
 */
#include "platform/physics/shape_spec.h"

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
  explicit BoxShape(const ShapeSpec& spec) : btBoxShape(btVector3(1, 1, 1)) { Resize(spec); }
  // Writes the core and margin directly, because Bullet adds the margin back around the core. The
  // unit box passed to the base constructor is only a start that this overwrites. With half
  // extents of 1, 1 and 0.08 the margin is 0.02 and the core 0.98, 0.98 and 0.06; from 0.16
  // upwards the smallest one gets the full 0.04.
  void Resize(const ShapeSpec& spec) {
    const btVector3 half = ToBt(spec.halfExtents);
    const btScalar margin = std::min(kBoxMargin, half[half.minAxis()] * btScalar(0.25));
    m_collisionMargin = margin;
    m_implicitShapeDimensions = half - btVector3(margin, margin, margin);
  }
};

class SphereShape final : public btSphereShape {
 public:
  explicit SphereShape(const ShapeSpec& spec) : btSphereShape(spec.radius) {}
  void Resize(const ShapeSpec& spec) { setUnscaledRadius(spec.radius); }
};

class CapsuleShape final : public btCapsuleShape {
 public:
  explicit CapsuleShape(const ShapeSpec& spec)
      : btCapsuleShape(spec.radius, 2.0f * spec.halfSegment) {}
  void Resize(const ShapeSpec& spec) {
    // Same layout as Bullet's own capsule along y: radius, half the straight part, radius, with
    // the radius as margin. Both must change together.
    m_implicitShapeDimensions.setValue(spec.radius, spec.halfSegment, spec.radius);
    m_collisionMargin = spec.radius;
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
  // Matches no Bullet shape type, so ResizeShape refuses a value outside the enum.
  return -1;
}

}  // namespace

bool ShapeSpec::Empty() const {
  if (!valid) return true;
  switch (shape) {
    case ColliderShape::Box:
      return std::min({halfExtents.x, halfExtents.y, halfExtents.z}) <= kTiny;
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
      return radius <= kTiny;
  }
  return true;
}

ShapeSpec SpecOf(const Collider& c, Vec3 lossyScale) {
  ShapeSpec spec;
  spec.shape = c.shape;
  const bool finite = Finite(c.center) && Finite(c.size) && std::isfinite(c.radius) &&
                      std::isfinite(c.height) && Finite(lossyScale);
  // Negative sizes are refused, yet a negative scale is accepted as mirroring: Abs below removes
  // its sign from the sizes, and the offset keeps it.
  if (!finite || c.size.x < 0 || c.size.y < 0 || c.size.z < 0 || c.radius < 0 || c.height < 0) {
    spec.valid = false;  // every size stays 0, so an unusable collider compares equal each frame
    return spec;
  }
  const Vec3 s = Abs(lossyScale);
  spec.offset = {c.center.x * lossyScale.x, c.center.y * lossyScale.y, c.center.z * lossyScale.z};
  switch (c.shape) {
    case ColliderShape::Box:
      spec.halfExtents = {c.size.x * s.x * 0.5f, c.size.y * s.y * 0.5f, c.size.z * s.z * 0.5f};
      break;
    case ColliderShape::Sphere:
      spec.radius = c.radius * std::max({s.x, s.y, s.z});
      break;
    case ColliderShape::Capsule:
      // A round cross-section cannot follow unequal x and z scales, so the larger one wins. Radius
      // 0.5 and height 2 at scale (1, 3, 2) give a radius of 1 and a half segment of 3 - 1 = 2.
      spec.radius = c.radius * std::max(s.x, s.z);
      spec.halfSegment = std::max(0.0f, c.height * s.y * 0.5f - spec.radius);
      break;
  }
  return spec;
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSpec& spec) {
  switch (spec.shape) {
    case ColliderShape::Box:
      return std::make_unique<BoxShape>(spec);
    case ColliderShape::Sphere:
      return std::make_unique<SphereShape>(spec);
    case ColliderShape::Capsule:
      return std::make_unique<CapsuleShape>(spec);
  }
  return nullptr;
}

// Pass only shapes made by MakeShape, because the downcasts rely on it. On false the shape is left
// untouched.
bool ResizeShape(btCollisionShape& shape, const ShapeSpec& spec) {
  if (shape.getShapeType() != ShapeTypeFor(spec.shape)) return false;
  switch (spec.shape) {
    case ColliderShape::Box:
      static_cast<BoxShape&>(shape).Resize(spec);
      break;
    case ColliderShape::Sphere:
      static_cast<SphereShape&>(shape).Resize(spec);
      break;
    case ColliderShape::Capsule:
      static_cast<CapsuleShape&>(shape).Resize(spec);
      break;
  }
  return true;
}

}  // namespace prank::physics
