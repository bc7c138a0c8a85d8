// HingeJoint: hangs its object's PhysicsBody on a hinge (a door, a bucket on a door). Removing the
// component at run time frees the body, which is woken so it falls at once.
#pragma once

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/handle.h"
#include "platform/scene/type_info.h"

namespace prank {

class SceneObject;

class HingeJoint : public Component {
 public:
  PRANK_COMPONENT(HingeJoint)

  Ref<SceneObject> connectedBody;  // none: hinged to the world
  Vec3 anchor{};                   // in this object's local space
  Vec3 axis{0.0f, 1.0f, 0.0f};     // in this object's local space

  void OnAttach() override;
  void OnDetach() override;
  void* worldHandle = nullptr;
};

}  // namespace prank
