// SceneSprite: a picture in the 3D scene (the emoji bubbles), drawn as a quad facing along the
// object's forward axis (or, with faceCamera, turned to the camera each frame), tinted by its
// colour. An empty picture draws nothing.
#pragma once

#include <glm/glm.hpp>

#include "core/math.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class SceneSprite : public Component {
 public:
  PRANK_COMPONENT(SceneSprite)
  SpritePicture picture;
  Rgba color{1, 1, 1, 1};
  float size = 1.0f;        // world units, the quad's width and height
  bool faceCamera = false;  // drawn turned to the camera, whatever turns its object
};

// The world matrix of a quad at world's position and scale turned to look at eye, with its up
// towards world up, as SceneObject::LookAt turns an object.
glm::mat4 FacingPoint(const glm::mat4& world, glm::vec3 eye);

}  // namespace prank
