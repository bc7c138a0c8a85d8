/*
 * Rebuilds a world matrix so that its z axis points at the eye, keeping the old position and axis
 * lengths.
 */
#include "platform/render/view/scene_sprite.h"

#include <cmath>

namespace prank {

glm::mat4 FacingPoint(const glm::mat4& world, glm::vec3 eye) {
  const glm::vec3 at(world[3]);
  const glm::vec3 dir = eye - at;
  // An eye at the position itself gives no direction to normalise.
  if (glm::dot(dir, dir) < 1e-12f) return world;
  const glm::vec3 f = glm::normalize(dir);
  glm::vec3 up(0, 1, 0);
  // Looking straight up or down, world up is parallel to f and their cross product has no usable
  // direction.
  if (glm::length(glm::cross(up, f)) < 1e-6f) up = glm::vec3(0, 0, 1);
  // As SceneObject::LookAt: x = up × forward, y = forward × x, z = forward.
  const glm::vec3 x = glm::normalize(glm::cross(up, f));
  const glm::vec3 y = glm::cross(f, x);
  const float sx = glm::length(glm::vec3(world[0]));
  const float sy = glm::length(glm::vec3(world[1]));
  const float sz = glm::length(glm::vec3(world[2]));
  return glm::mat4(glm::vec4(x * sx, 0), glm::vec4(y * sy, 0), glm::vec4(f * sz, 0),
                   glm::vec4(at, 1));
}

}  // namespace prank
