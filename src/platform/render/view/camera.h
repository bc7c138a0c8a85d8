// Camera: the lens of the object it sits on; the scene's main camera is what the window shows.
// It looks along its object's forward axis with its object's up.
#pragma once

#include <glm/mat4x4.hpp>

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

class Scene;
class SceneObject;

// The camera's view matrix in GL terms. The game's world is left-handed (a camera at yaw 0 looks
// along +z with +x to the right), so z is flipped into GL's camera space, which looks along -z.
glm::mat4 ViewMatrix(const SceneObject& cameraObject);
glm::mat4 ProjectionMatrix(const Camera& camera, float aspect);

// Where a world point shows on a screen of screenSize pixels (origin lower-left, y up) through
// the scene's main camera. False when there is no camera or the point is behind it.
bool WorldToScreen(const Scene& scene, Vec3 world, Vec2 screenSize, Vec2& out);

}  // namespace prank
