// Camera: the lens of the object it sits on; the scene's main camera is what the window shows.
// It looks along its object's forward axis with its object's up.
#pragma once

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class Camera : public Component {
 public:
  PRANK_COMPONENT(Camera)
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearPlane = 0.1f;
  float farPlane = 200.0f;
};

}  // namespace prank
