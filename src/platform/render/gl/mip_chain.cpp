#include "platform/render/gl/mip_chain.h"

#include <algorithm>
#include <cstddef>

namespace prank {

namespace {

// The source texels under one texel of a level half as large along one axis, with the share
// of it each covers (an odd size spreads each smaller texel over a little more than two).
struct Tap {
  int index;
  float weight;
};
std::vector<std::vector<Tap>> AxisTaps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to));
  const float ratio = static_cast<float>(from) / static_cast<float>(to);
  for (int i = 0; i < to; ++i) {
    const float a = static_cast<float>(i) * ratio;
    const float b = a + ratio;
    for (int s = static_cast<int>(a); s < from && static_cast<float>(s) < b; ++s) {
      const float cover =
          std::min(b, static_cast<float>(s + 1)) - std::max(a, static_cast<float>(s));
      if (cover > 0.0f) taps[static_cast<std::size_t>(i)].push_back({s, cover / ratio});
    }
  }
  return taps;
}

// Box-filters a w x h level of the given channels into nw x nh.
void HalveLevel(const std::uint8_t* src, int w, int h, int nw, int nh, int channels,
                std::vector<std::uint8_t>& dst) {
  const auto tx = AxisTaps(w, nw);
  const auto ty = AxisTaps(h, nh);
  dst.assign(static_cast<std::size_t>(nw) * nh * static_cast<std::size_t>(channels), 0);
  for (int y = 0; y < nh; ++y) {
    for (int x = 0; x < nw; ++x) {
      for (int c = 0; c < channels; ++c) {
        float acc = 0.0f;
        for (const Tap& v : ty[static_cast<std::size_t>(y)]) {
          for (const Tap& u : tx[static_cast<std::size_t>(x)]) {
            acc += u.weight * v.weight *
                   src[(static_cast<std::size_t>(v.index) * w + u.index) * channels + c];
          }
        }
        dst[(static_cast<std::size_t>(y) * nw + x) * channels + c] =
            static_cast<std::uint8_t>(std::clamp(acc + 0.5f, 0.0f, 255.0f));
      }
    }
  }
}

}  // namespace

std::vector<TextureLevel> SmallerLevels(const std::uint8_t* pixels, int width, int height,
                                        int channels) {
  std::vector<TextureLevel> levels;
  const std::uint8_t* above = pixels;
  int w = width;
  int h = height;
  while (w > 1 || h > 1) {
    TextureLevel next;
    next.width = std::max(1, w / 2);
    next.height = std::max(1, h / 2);
    HalveLevel(above, w, h, next.width, next.height, channels, next.pixels);
    levels.push_back(std::move(next));
    above = levels.back().pixels.data();
    w = levels.back().width;
    h = levels.back().height;
  }
  return levels;
}

}  // namespace prank
