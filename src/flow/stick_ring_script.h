// StickRingScript: shows where the finger went down on the stick panel: a faint ring at the press
// point and a knob that follows the drag within the stick's reach, fading out on release.
#pragma once

#include "core/math.h"
#include "platform/scene/behaviour.h"

namespace prank {

class StickRingScript : public Behaviour {
 public:
  PRANK_BEHAVIOUR(StickRingScript)
  static void Describe(TypeBuilder<StickRingScript>& t);

  void OnLevelStart() override;
  // After the stick's step, so ring and knob show this frame's press and pointer.
  void LateUpdate() override;

  // Both sit directly under a canvas, whose units they are placed in.
  Ref<SceneObject> ring;
  Ref<SceneObject> knob;
  float fadeTime = 0.25f;

 private:
  void Press();
  void Release();
  void FadeOut(const Ref<SceneObject>& widget, RoutineHandle& fade);
  Vec2 Screen() const;
  float Scale() const;  // pixels per canvas unit
  Vec3 CanvasPoint(Vec2 pixel) const;

  bool shown_ = false;
  float ringAlpha_ = 0.0f;  // the authored looks, to come back to at every press
  float knobAlpha_ = 0.0f;
  RoutineHandle ringFade_;
  RoutineHandle knobFade_;
};

}  // namespace prank
