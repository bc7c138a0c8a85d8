/*
 * Builds the JSON answers that tell where a widget or object is, in screen pixels. LocateAnswer
 * asks WidgetAnswer first and takes a null from it as the sign to fall back to the object's world
 * position, projected through the camera. Both paths use the same inclusive bounds test for what
 * counts as on the screen.
 */
#include "platform/app/cli/control_answers.h"

#include "platform/render/view/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/widgets.h"

namespace prank {

namespace {

nlohmann::json Pair(Vec2 v) {
  return nlohmann::json::array({v.x, v.y});
}

bool OnScreen(Vec2 p, Vec2 screenSize) {
  return p.x >= 0.0f && p.x <= screenSize.x && p.y >= 0.0f && p.y <= screenSize.y;
}

}  // namespace

nlohmann::json WidgetAnswer(const Scene& scene, const SceneObject& widget, Vec2 screenSize) {
  ScreenRect r;
  if (!CanvasOf(widget) || !WidgetScreenRect(widget, screenSize, r)) return nullptr;
  const Vec2 c = r.Centre();
  const bool centreOn = OnScreen(c, screenSize);
  const bool shown = widget.ActiveInHierarchy() && centreOn;
  // Touching an edge is enough: on a screen 1080 wide, x = -100 with w = 100 still reports a rect,
  // though its centre at -50 leaves "centre" null and "shown" false.
  const bool rectOn =
      r.x <= screenSize.x && r.x + r.w >= 0.0f && r.y <= screenSize.y && r.y + r.h >= 0.0f;
  const ButtonWidget* button = widget.GetComponent<ButtonWidget>();
  const bool takesPress =
      FindTapPoint(scene, widget, screenSize).has_value() && (!button || button->interactable);
  // A widget parked off the screen (waiting to slide in) has no place on it to report.
  return {{"rect", rectOn ? nlohmann::json::array({r.x, r.y, r.w, r.h}) : nlohmann::json()},
          {"centre", centreOn ? Pair(c) : nlohmann::json()},
          {"shown", shown},
          {"takesPress", takesPress}};
}

nlohmann::json LocateAnswer(const Scene& scene, const SceneObject& object, Vec2 screenSize) {
  nlohmann::json j = WidgetAnswer(scene, object, screenSize);
  if (j.is_null()) {
    const Vec3 p = object.Position();
    Vec2 screen;
    const bool seen = WorldToScreen(scene, p, screenSize, screen) && OnScreen(screen, screenSize);
    j = {{"world", nlohmann::json::array({p.x, p.y, p.z})},
         {"screen", seen ? Pair(screen) : nullptr}};
  }
  // Added after the branch, when j is an object in both cases.
  j["path"] = object.Path();
  return j;
}

}  // namespace prank
