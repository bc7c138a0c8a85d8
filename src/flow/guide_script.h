// GuideScript: what the interface tells a first-time player without words in the way: a finger
// that drags across the lower screen until the first walk, then a one-line goal near the top.
#pragma once

#include <string>
#include <vector>

#include "core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/widgets.h"

namespace prank {

class GuideScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(GuideScript)
  static void Describe(TypeBuilder<GuideScript>& t);

  void OnCreate() override;
  void OnLevelStart() override;
  // After the stick's step, so the drag of this frame is seen in this frame.
  void LateUpdate() override;

  // One stroke of the hint's finger, again and again while the hint shows (by CallLater).
  void HintStroke();

  Ref<SceneObject> dragHint;
  Ref<SceneObject> hintFinger;
  Ref<SceneObject> goal;
  Ref<TextLabel> goalText;
  std::vector<std::string> seekLines;
  std::string placeLine;
  std::string exitLine;

  static constexpr float kDragPixels = 24.0f;  // how far a press must move to count as a walk
  static constexpr Vec3 kStroke{360.0f, 0.0f, 0.0f};

 private:
  void HideHint();
  const std::string* GoalNow() const;

  bool hintShown_ = false;
  Vec3 fingerHome_{};
};

}  // namespace prank
