// UiCanvas and interface layout: widgets are objects below a canvas object, placed in reference
// units (1080 x 1920, origin at the screen centre, y up) and mapped uniformly onto the game
// viewport.
#pragma once

#include "core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/type_info.h"

namespace prank {

class SceneObject;

class UiCanvas : public Component {
 public:
  PRANK_COMPONENT(UiCanvas)
  Vec2 referenceResolution{1080.0f, 1920.0f};
  int sortOrder = 0;         // higher draws later (on top) and is hit first
  bool behindScene = false;  // drawn before the 3D scene (the background)
};

// A rectangle in pixels of the game viewport: origin at its lower-left corner, y up.
struct ScreenRect {
  float x = 0.0f;  // lower-left corner
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  Vec2 Centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

// The part of a window the game draws in: the largest rectangle of the reference aspect ratio,
// centred (bars left and right, or above and below). Window pixels, origin lower-left.
struct Viewport {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
Viewport LetterboxViewport(int windowWidth, int windowHeight, Vec2 reference = {1080.0f, 1920.0f});

// The screen shapes the game frames itself for, as width over height: a tall phone to a tablet.
inline constexpr float kNarrowestAspect = 9.0f / 16.0f;
inline constexpr float kWidestAspect = 3.0f / 4.0f;

// The part of a window the game draws in: all of it while its shape lies between 9:16 and 3:4,
// as a headless screen of that size is drawn; outside that range the largest centred rectangle
// of the nearer bound, with bars above and below or left and right.
Viewport FramedViewport(int windowWidth, int windowHeight);

// Pixels per reference unit for a game viewport of this size.
float CanvasScale(Vec2 screenSize, Vec2 reference = {1080.0f, 1920.0f});

// The canvas above widget, or nullptr if it is not part of an interface.
UiCanvas* CanvasOf(const SceneObject& widget);

// The widget's rectangle on the game viewport: its UiRect size (100 x 100 without one) scaled by
// the objects between it and its canvas, centred on its position. False if it has no canvas.
bool WidgetScreenRect(const SceneObject& widget, Vec2 screenSize, ScreenRect& out);

}  // namespace prank
