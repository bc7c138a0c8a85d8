// EmojisScript: an emoji bubble over a character. Shows a picture asked for by name, turned
// towards the main camera, hides it two seconds after the latest one, and puts on the face.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "platform/anim/anim_driver.h"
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
  Ref<AnimDriver> face;

  // The face's parameter for the picture of that name.
  static std::string MoodParameter(const std::string& name) { return "mood-" + name; }

  void OnLevelStart() override;

  // Shows the first picture whose name equals n exactly; an unknown name is logged and changes
  // nothing.
  void SetSpriteByName(const std::string& n);
  // Hides the bubble, unless a picture shown after the one that scheduled this hide is still
  // owed its own two seconds: every picture shown stays its full time.
  void DisableEmoji();

 private:
  // Every picture's mood parameter declared on the face (all false), once, so that a picture
  // shown later sets a parameter that exists and allocates nothing.
  void PrepareFace();

  int hidesDue_ = 0;                // hides scheduled by SetSpriteByName that have not run yet
  std::vector<std::string> moods_;  // the mood parameter of each picture, same position
  int mood_ = -1;                   // the picture whose mood the face wears
};

}  // namespace prank
