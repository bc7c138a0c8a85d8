// EmojisScript: an emoji bubble over a character. Shows a picture asked for by name, turned
// towards the main camera, and hides it again two seconds after the latest picture was shown.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/scene/asset_ref.h"
#include "platform/scene/behaviour.h"

namespace prank {

class EmojisScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(EmojisScript)
  static void Describe(TypeBuilder<EmojisScript>& t);

  std::vector<SpritePicture> emojis;
  std::vector<std::string> emojisName;
  Ref<SceneSprite> me;
  Vec3 startPos{};

  void OnLevelStart() override;

  // Shows the first picture whose name equals n exactly; an unknown name is logged and changes
  // nothing.
  void SetSpriteByName(const std::string& n);
  // Hides the bubble, unless a picture shown after the one that scheduled this hide is still
  // owed its own two seconds: every picture shown stays its full time.
  void DisableEmoji();

 private:
  int hidesDue_ = 0;  // hides scheduled by SetSpriteByName that have not run yet
};

}  // namespace prank
