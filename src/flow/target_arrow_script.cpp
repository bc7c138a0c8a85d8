/*
 * Looks up the next target in each late update, projects it onto the screen and either hides the
 * arrow or holds it inside the edge with a glyph that points the way. The choice rests on the
 * current state of controller, interface and camera, with nothing remembered between frames. Each
 * early return goes through Hide, so no stale arrow stays behind.
 */
#include "flow/target_arrow_script.h"

#include <algorithm>
#include <cmath>

#include "flow/controller_script.h"
#include "flow/game_ui_script.h"
#include "platform/render/view/camera.h"
#include "platform/scene/scene.h"
#include "platform/services/input_state.h"
#include "platform/ui/canvas.h"
#include "presentation/camera_script.h"

namespace prank {

void TargetArrowScript::Describe(TypeBuilder<TargetArrowScript>& t) {
  using A = TargetArrowScript;
  t.Field("arrow", &A::arrow,
          "the arrow's widget, shown while the next target is off screen (directly under a "
          "canvas, placed in its units)")
      .Field("arrowText", &A::arrowText, "label that shows the arrow glyph")
      .Field("margin", &A::margin, "canvas units between the arrow and the screen's edge");
}

void TargetArrowScript::OnLevelStart() {
  Hide();
}

void TargetArrowScript::Hide() {
  if (SceneObject* o = arrow.Get(); o && o->ActiveSelf()) o->SetActive(false);
}

const char* TargetArrowScript::GlyphFor(Vec2 d) {
  // Counter-clockwise from the right, in steps of 45 degrees.
  static const char* const kGlyphs[] = {"→", "↗", "↑", "↖", "←", "↙", "↓", "↘"};
  const float turns = std::atan2(d.y, d.x) / (2.0f * 3.14159265f);
  // The step runs from -4 to 4 and the double modulo folds it into 0 to 7. Straight down is -0.25
  // turns, step -2, index 6; left may come out as 4 or -4, and both give index 4.
  const int step = static_cast<int>(std::lround(turns * 8.0f));
  return kGlyphs[(step % 8 + 8) % 8];
}

// The first glow that is lit: the item sought, then the spot, then the open finish zone.
const SceneObject* TargetArrowScript::Target() const {
  const ControllerScript* c = ControllerScript::Instance();
  if (!c) return nullptr;
  const auto i = static_cast<std::size_t>(c->currentCollectableNum);
  if (i < c->collectableGlow.size()) {
    if (const SceneObject* glow = c->collectableGlow[i].Get(); glow && glow->ActiveInHierarchy())
      return glow;
  }
  if (const SceneObject* glow = c->placeableGlow.Get(); glow && glow->ActiveInHierarchy())
    return glow;
  if (const SceneObject* zone = c->finishZone.Get(); zone && zone->ActiveInHierarchy()) return zone;
  return nullptr;
}

void TargetArrowScript::LateUpdate() {
  const GameUIScript* ui = GameUIScript::Instance();
  // While the camera sweeps in, every target is off screen and the way to it keeps changing.
  const CameraScript* camera = CameraScript::Instance();
  const bool settled = !camera || !camera->SweepingIn();
  const SceneObject* target = ui && ui->isGame && settled ? Target() : nullptr;
  const InputState* input = GetServices().input;
  SceneObject* o = arrow.Get();
  Vec2 at;
  if (!o || !target || !input ||
      !WorldToScreen(GetScene(), target->Position(), input->screenSize, at))
    return Hide();
  // In canvas units from the screen's centre; the arrow waits inside the margin.
  const Vec2 screen = input->screenSize;
  const float scale = CanvasScale(screen);
  const Vec2 p{(at.x - screen.x * 0.5f) / scale, (at.y - screen.y * 0.5f) / scale};
  // At 1080 by 1920, scale 1 and margin 90 this is 450 by 870, so a target in the outer 90 units
  // already gets an arrow. The margin must stay below half the screen, because std::clamp needs
  // its low bound no higher than its high one.
  const Vec2 half{screen.x * 0.5f / scale - margin, screen.y * 0.5f / scale - margin};
  if (std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y) return Hide();
  if (!o->ActiveSelf()) o->SetActive(true);
  o->SetLocalPosition({std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y), 0.0f});
  if (TextLabel* text = arrowText.Get()) {
    // Taken from the unclamped point, which keeps the true direction: (2000, 600) points right,
    // while its clamped place (450, 600) would give the up-right glyph.
    const char* glyph = GlyphFor(p);
    if (text->text != glyph) text->text = glyph;
  }
}

}  // namespace prank
