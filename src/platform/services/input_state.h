// InputState: the pointer as the game reads it, in screen pixels with x to the right and y up
// from the bottom edge, and the screen size in pixels. The drivers keep it current.
#pragma once

#include "core/math.h"

namespace prank {

struct InputState {
  Vec2 pointer{};
  bool pointerDown = false;
  Vec2 screenSize{1080.0f, 1920.0f};
  // How far keys or a pad's stick at full deflection drag the pointer from where their press
  // began, in pixels; the game sets it to its stick's radius (0: they press without dragging).
  float stickReach = 0.0f;
};

}  // namespace prank
