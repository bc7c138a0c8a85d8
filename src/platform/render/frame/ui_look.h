// How a button changes what is drawn below it: pressed (smaller, darker) or not interactable
// (dimmed), applied to rectangles and colours of the interface pass.
#pragma once

#include "core/math.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank {

// Positions map as p' = p * scale + offset.
struct UiLook {
  float scale = 1.0f;
  Vec2 offset{};
  float shade = 1.0f;    // multiplies the colour channels
  float greyMix = 0.0f;  // mixes the colour toward grey
  float alpha = 1.0f;    // multiplies alpha
  ScreenRect Apply(const ScreenRect& r) const;
  // Shrinks what follows by factor about a point of the already mapped screen.
  void ShrinkAbout(Vec2 point, float factor);
  Rgba Apply(Rgba c) const;
};

}  // namespace prank
