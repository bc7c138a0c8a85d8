/*
 * Builds the view and projection matrices from an object's pose and lens, and chains them to carry
 * a world point through clip space to pixels.
 */
#include "platform/render/view/camera.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/scene/scene.h"

namespace prank {

glm::mat4 ViewMatrix(const SceneObject& cameraObject) {
  const glm::mat4 world = glm::translate(glm::mat4(1.0f), ToGlm(cameraObject.Position())) *
                          glm::mat4_cast(cameraObject.Rotation());
  // The flip comes after the inverse, in the camera's own axes, so a point 5 units ahead moves
  // from z = 5 to z = -5.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

glm::mat4 ProjectionMatrix(const Camera& camera, float aspect) {
  return glm::perspective(glm::radians(camera.fieldOfView), aspect, camera.nearPlane,
                          camera.farPlane);
}

bool WorldToScreen(const Scene& scene, Vec3 world, Vec2 screenSize, Vec2& out) {
  const SceneObject* cam = scene.MainCamera();
  if (!cam || screenSize.x <= 0 || screenSize.y <= 0) return false;
  const Camera* lens = cam->GetComponent<Camera>();
  const Camera fallback;
  const glm::vec4 clip = ProjectionMatrix(lens ? *lens : fallback, screenSize.x / screenSize.y) *
                         ViewMatrix(*cam) * glm::vec4(ToGlm(world), 1.0f);
  // Here w is the distance ahead of the camera; stopping before the divide leaves out untouched.
  // Points beyond the screen's edges still pass.
  if (clip.w <= 1e-6f) return false;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  out = {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y};
  return true;
}

}  // namespace prank
