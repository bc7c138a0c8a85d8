/*
 * Turns one scene object into JSON, measured against the screen size the caller passes.
 * LocateAnswer asks WidgetAnswer first and takes its null as the sign to give a world position and
 * its projection instead, so a caller need not know which kind of object it holds.
 */
#include "platform/app/control_answers.h"

#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"
#include "platform/ui/widgets.h"

namespace prank {

namespace {

nlohmann::json Pair(Vec2 v) {
  return nlohmann::json::array({v.x, v.y});
}

}  // namespace

nlohmann::json WidgetAnswer(const Scene& scene, const SceneObject& widget, Vec2 screenSize) {
  ScreenRect r;
  if (!CanvasOf(widget) || !WidgetScreenRect(widget, screenSize, r)) return nullptr;
  const Vec2 c = r.Centre();
  // Only the centre counts: on a 1080 pixel wide screen, a widget at x 1000 and 200 wide has its
  // centre at 1100 and is not shown, though its left part is.
  const bool shown = widget.ActiveInHierarchy() && c.x >= 0.0f && c.x <= screenSize.x &&
                     c.y >= 0.0f && c.y <= screenSize.y;
  const ButtonWidget* button = widget.GetComponent<ButtonWidget>();
  const bool takesPress =
      FindTapPoint(scene, widget, screenSize).has_value() && (!button || button->interactable);
  return {{"rect", nlohmann::json::array({r.x, r.y, r.w, r.h})},
          {"centre", Pair(c)},
          {"shown", shown},
          {"takesPress", takesPress}};
}

nlohmann::json LocateAnswer(const Scene& scene, const SceneObject& object, Vec2 screenSize) {
  nlohmann::json j = WidgetAnswer(scene, object, screenSize);
  if (j.is_null()) {
    const Vec3 p = object.Position();
    Vec2 screen;
    j = {{"world", nlohmann::json::array({p.x, p.y, p.z})},
         {"screen", WorldToScreen(scene, p, screenSize, screen) ? Pair(screen) : nullptr}};
  }
  j["path"] = object.Path();
  return j;
}

}  // namespace prank
