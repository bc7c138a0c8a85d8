/*
 * Samples the texture on the CPU by turning u and v into pixel coordinates, wrapping each index
 * and blending neighbours channel by channel.
 */
#include "platform/render/view/pixel_texture.h"

#include <cmath>

namespace prank {

namespace {
int WrapIndex(int i, int size, TextureWrap wrap) {
  if (wrap == TextureWrap::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
  // The remainder keeps the sign of i, hence the correction: with size 4, -1 gives -1 and then 3.
  const int m = i % size;
  return m < 0 ? m + size : m;
}
}  // namespace

Rgba PixelTexture::Sample(float u, float v) const {
  // The half-pixel shift puts whole numbers on texel centres: at width 4, u = 0.375 gives 1.0,
  // pixel 1 unblended.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  if (filter == TextureFilter::Point) {
    return GetPixel(WrapIndex(static_cast<int>(std::floor(fx + 0.5f)), width_, wrap),
                    WrapIndex(static_cast<int>(std::floor(fy + 0.5f)), height_, wrap));
  }
  // Floor rather than a bare cast keeps tx in range: fx = -0.5 gives x0 = -1 and tx = 0.5.
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  auto at = [&](int x, int y) {
    return GetPixel(WrapIndex(x, width_, wrap), WrapIndex(y, height_, wrap));
  };
  const Rgba a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  auto mix = [](float p, float q, float t) { return p + (q - p) * t; };
  auto blend = [&](float Rgba::*ch) {
    return mix(mix(a.*ch, b.*ch, tx), mix(c.*ch, d.*ch, tx), ty);
  };
  return {blend(&Rgba::r), blend(&Rgba::g), blend(&Rgba::b), blend(&Rgba::a)};
}

}  // namespace prank
