/*
 * Works out which part of a window the game draws in and where a widget falls within it.
 * WidgetScreenRect finds the canvas through CanvasOf, then turns reference units into pixels with
 * CanvasScale, using one factor for both axes so that shapes are not stretched.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/scene/scene_object.h"
#include "platform/ui/widgets.h"

namespace prank {

Viewport LetterboxViewport(int windowWidth, int windowHeight, Vec2 reference) {
  const float aspect = reference.x / reference.y;
  Viewport v;
  if (windowWidth <= 0 || windowHeight <= 0) return v;
  // A 1920 x 1080 window is wider than 9:16, so the height stays 1080, the width rounds from 607.5
  // to 608 and x becomes 656.
  if (static_cast<float>(windowWidth) / static_cast<float>(windowHeight) > aspect) {
    v.h = windowHeight;
    v.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowHeight) * aspect)));
  } else {
    v.w = windowWidth;
    v.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowWidth) / aspect)));
  }
  v.x = (windowWidth - v.w) / 2;
  v.y = (windowHeight - v.h) / 2;
  return v;
}

// A 1000 x 1000 window has aspect 1, above 0.75, and gets 750 x 1000 at x 125.
Viewport FramedViewport(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  const float aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
  if (aspect < kNarrowestAspect) return LetterboxViewport(windowWidth, windowHeight, {9, 16});
  if (aspect > kWidestAspect) return LetterboxViewport(windowWidth, windowHeight, {3, 4});
  return {0, 0, windowWidth, windowHeight};
}

float CanvasScale(Vec2 screenSize, Vec2 reference) {
  // The smaller ratio keeps the whole reference area visible: 540 x 1920 gives 0.5, not 1.
  return std::min(screenSize.x / reference.x, screenSize.y / reference.y);
}

UiCanvas* CanvasOf(const SceneObject& widget) {
  for (const SceneObject* o = &widget; o; o = o->Parent()) {
    if (auto* c = o->GetComponent<UiCanvas>()) return c;
  }
  return nullptr;
}

bool WidgetScreenRect(const SceneObject& widget, Vec2 screenSize, ScreenRect& out) {
  UiCanvas* canvas = CanvasOf(widget);
  if (!canvas) return false;
  // Taking out the canvas's own transform keeps its place and scale in the scene from affecting
  // the layout.
  const glm::mat4 inCanvas = glm::inverse(canvas->Object().WorldMatrix()) * widget.WorldMatrix();
  const glm::vec3 centre(inCanvas[3]);
  // Column lengths give the scale without rotation, so a turned widget still gets an upright
  // rectangle of its unturned size.
  const float sx = glm::length(glm::vec3(inCanvas[0]));
  const float sy = glm::length(glm::vec3(inCanvas[1]));
  float w = 100.0f;
  float h = 100.0f;
  if (auto* rect = widget.GetComponent<UiRect>()) {
    w = rect->width;
    h = rect->height;
  }
  const float scale = CanvasScale(screenSize, canvas->referenceResolution);
  out.w = w * sx * scale;
  out.h = h * sy * scale;
  out.x = screenSize.x * 0.5f + centre.x * scale - out.w * 0.5f;
  out.y = screenSize.y * 0.5f + centre.y * scale - out.h * 0.5f;
  return true;
}

}  // namespace prank
