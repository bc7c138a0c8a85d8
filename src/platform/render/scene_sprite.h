// SceneSprite: a picture in the 3D scene (the emoji bubbles), drawn as a quad facing along the
// object's forward axis, tinted by its colour. An empty picture draws nothing.
#pragma once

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
  float size = 1.0f;  // world units, the quad's width and height
};

}  // namespace prank
