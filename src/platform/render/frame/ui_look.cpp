/*
 * Carries a button's look down the widget tree as one scale and offset for rectangles and one set
 * of factors for colours.
 */
#include "platform/render/frame/ui_look.h"

namespace prank {

ScreenRect UiLook::Apply(const ScreenRect& r) const {
  return {r.x * scale + offset.x, r.y * scale + offset.y, r.w * scale, r.h * scale};
}

void UiLook::ShrinkAbout(Vec2 point, float factor) {
  scale *= factor;
  offset = {offset.x * factor + point.x * (1.0f - factor),
            offset.y * factor + point.y * (1.0f - factor)};
}

// Shade comes before the grey mix, so pressing never darkens the grey share; alpha is scaled
// apart, which expects a colour not yet premultiplied.
Rgba UiLook::Apply(Rgba c) const {
  auto ch = [&](float v) { return (v * shade) * (1.0f - greyMix) + 0.55f * greyMix; };
  return {ch(c.r), ch(c.g), ch(c.b), c.a * alpha};
}

}  // namespace prank
