/*
 * Mirrors the stick on screen. LateUpdate compares the interface's onClick with shown_ and turns
 * each change into Press or Release; while the press lasts it places ring and knob every frame.
 * Press point, pointer and radius arrive in pixels and pass through Scale or CanvasPoint to become
 * canvas units. OnLevelStart has to run before the first press, since Press restores the alphas it
 * read.
 */
#include "flow/stick_ring_script.h"

#include "flow/game_ui_script.h"
#include "platform/scene/scene.h"
#include "platform/services/input_state.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "tween/lerp_functions.h"

namespace prank {

namespace {

ImageWidget* Look(const Ref<SceneObject>& widget) {
  SceneObject* o = widget.Get();
  return o ? o->GetComponent<ImageWidget>() : nullptr;
}

}  // namespace

void StickRingScript::Describe(TypeBuilder<StickRingScript>& t) {
  using S = StickRingScript;
  t.Field("ring", &S::ring, "faint ring at the press point (an ImageWidget under a canvas)")
      .Field("knob", &S::knob, "knob under the finger, kept within the stick's reach")
      .Field("fadeTime", &S::fadeTime, "seconds the two take to fade out after a release");
}

void StickRingScript::OnLevelStart() {
  if (ImageWidget* look = Look(ring)) ringAlpha_ = look->color.a;
  if (ImageWidget* look = Look(knob)) knobAlpha_ = look->color.a;
  for (const Ref<SceneObject>* w : {&ring, &knob}) {
    if (SceneObject* o = w->Get()) o->SetActive(false);
  }
}

void StickRingScript::LateUpdate() {
  const GameUIScript* ui = GameUIScript::Instance();
  const bool pressing = ui && ui->onClick;
  if (pressing && !shown_) Press();
  if (!pressing && shown_) Release();
  if (!pressing) return;
  // The knob shows the drag only as far as the stick measures it: a quarter of the screen width.
  Vec2 drag = ui->currentPos - ui->startPos;
  const float reach = ui->circleRadius;
  // Shortens the drag but keeps its direction: with a reach of 270, a drag of (300, 400) has
  // length 500 and becomes (162, 216).
  if (const float length = Length(drag); reach > 0.0f && length > reach)
    drag = drag * (reach / length);
  if (SceneObject* o = ring.Get()) o->SetLocalPosition(CanvasPoint(ui->startPos));
  if (SceneObject* o = knob.Get()) o->SetLocalPosition(CanvasPoint(ui->startPos + drag));
}

void StickRingScript::Press() {
  shown_ = true;
  // A fade still running from the last release would go on lowering the alpha restored below.
  StopRoutine(ringFade_);
  StopRoutine(knobFade_);
  if (ImageWidget* look = Look(ring)) look->color.a = ringAlpha_;
  if (ImageWidget* look = Look(knob)) look->color.a = knobAlpha_;
  // The ring spans the stick's reach, which follows the screen's width.
  const GameUIScript* ui = GameUIScript::Instance();
  SceneObject* o = ring.Get();
  if (ui && o && ui->circleRadius > 0.0f) {
    // The radius is in pixels and the widget in canvas units: 270 pixels at a scale of 0.5 make a
    // diameter of 1080. Half of that as corner radius rounds the square into a circle.
    const float diameter = 2.0f * ui->circleRadius / Scale();
    if (auto* rect = o->GetComponent<UiRect>()) rect->width = rect->height = diameter;
    if (ImageWidget* look = Look(ring)) look->cornerRadius = diameter * 0.5f;
  }
  for (const Ref<SceneObject>* w : {&ring, &knob}) {
    if (SceneObject* o = w->Get()) o->SetActive(true);
  }
}

void StickRingScript::Release() {
  shown_ = false;
  FadeOut(ring, ringFade_);
  FadeOut(knob, knobFade_);
}

void StickRingScript::FadeOut(const Ref<SceneObject>& widget, RoutineHandle& fade) {
  // A fade of the stick's own, silent: every press and release would otherwise fill the log
  // with the screens' fade line.
  if (ImageWidget* look = Look(widget))
    fade = StartRoutine(LerpFunctions::alphaToZero(*look, fadeTime));
}

Vec2 StickRingScript::Screen() const {
  const InputState* input = GetServices().input;
  // Without an input service a portrait size stands in, so the scale still has a screen to work
  // from.
  return input ? input->screenSize : Vec2{1080.0f, 1920.0f};
}

float StickRingScript::Scale() const {
  return CanvasScale(Screen());
}

Vec3 StickRingScript::CanvasPoint(Vec2 pixel) const {
  // Moves the origin from the screen's corner to its centre before scaling: on 1080 by 1920 at
  // scale 1, pixel (810, 960) becomes (270, 0).
  const Vec2 screen = Screen();
  const float scale = Scale();
  return {(pixel.x - screen.x * 0.5f) / scale, (pixel.y - screen.y * 0.5f) / scale, 0.0f};
}

}  // namespace prank
