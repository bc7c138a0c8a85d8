// Collider: a box, sphere or capsule on a scene object, solid or a trigger volume. It moves with
// the PhysicsBody on its own object; without one it is static geometry that follows its transform.
#pragma once

#include <cstdint>

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  PRANK_COMPONENT(Collider)

  ColliderShape shape = ColliderShape::Box;
  Vec3 center{};                // offset in the object's local space
  Vec3 size{1.0f, 1.0f, 1.0f};  // box: full edge lengths in local units (scaled by the object)
  float radius = 0.5f;          // sphere and capsule, local units
  float height = 2.0f;          // capsule: total height along local y, caps included
  bool isTrigger = false;       // reports enter events and blocks nothing

  // A disabled collider takes part in nothing: no contacts, no queries.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  void OnAttach() override;
  void OnDetach() override;

  void* worldHandle = nullptr;  // the world's own record of this collider; not owned here

 private:
  bool enabled_ = true;
};

}  // namespace prank
