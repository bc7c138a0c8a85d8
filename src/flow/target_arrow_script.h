// TargetArrowScript: when the next glowing target (the item sought, the spot, the finish zone)
// is off screen once the camera has swept in, an arrow at the screen's edge points the way to it.
#pragma once

#include "core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/widgets.h"

namespace prank {

class TargetArrowScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(TargetArrowScript)
  static void Describe(TypeBuilder<TargetArrowScript>& t);

  void OnLevelStart() override;
  void LateUpdate() override;

  Ref<SceneObject> arrow;
  Ref<TextLabel> arrowText;
  float margin = 90.0f;

  // The arrow glyph for a direction on screen (x right, y up), one of eight.
  static const char* GlyphFor(Vec2 direction);

 private:
  const SceneObject* Target() const;
  void Hide();
};

}  // namespace prank
