// A sprite turned to the camera: wherever its object is turned, its quad faces the eye upright,
// at the object's place and scale, as a bubble turned to the camera by LookAt does.
#include "platform/render/view/scene_sprite.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene.h"

namespace prank {
namespace {

TEST(SceneSpriteFacing, TheQuadFacesTheEyeUprightWhateverTurnsItsObject) {
  const glm::vec3 at(1, 2, 3);
  const glm::vec3 eye(-2, 9, -6);
  Scene scene("facing");
  SceneObject& looked = scene.CreateObject("Looked");
  looked.SetPosition({at.x, at.y, at.z});
  looked.LookAt({eye.x, eye.y, eye.z}, {0, 1, 0});
  const glm::mat4 byLookAt = looked.WorldMatrix();
  const float turns[] = {0.0f, 35.0f, 145.0f, 270.0f};
  for (float yaw : turns) {
    glm::mat4 world = glm::translate(glm::mat4(1.0f), at);
    world = glm::rotate(world, glm::radians(yaw), glm::vec3(0, 1, 0));
    world = glm::scale(world, glm::vec3(2.0f));
    const glm::mat4 f = FacingPoint(world, eye);
    for (int c = 0; c < 3; ++c) {
      const glm::vec3 axis = glm::vec3(f[c]) / 2.0f;
      const glm::vec3 expected(byLookAt[c]);
      EXPECT_LT(glm::length(axis - expected), 1e-4f)
          << "turned " << yaw << ": axis " << c << " as LookAt would set it";
    }
    EXPECT_LT(glm::length(glm::vec3(f[3]) - at), 1e-5f) << "turned " << yaw << ": in its place";
  }
}

}  // namespace
}  // namespace prank
