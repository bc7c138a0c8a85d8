// PixelTexture: a small texture built from pixels (bottom row first), with its wrap and filter
// modes. The renderer uploads it again whenever its version changes (Apply).
#pragma once

#include <cstdint>
#include <vector>

#include "core/math.h"

namespace prank {

enum class TextureWrap : std::uint8_t { Clamp, Repeat };
enum class TextureFilter : std::uint8_t { Point, Bilinear };

class PixelTexture {
 public:
  PixelTexture(int width, int height)
      : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureWrap wrap = TextureWrap::Clamp;
  TextureFilter filter = TextureFilter::Bilinear;

  void SetPixel(int x, int y, Rgba c) { pixels_[static_cast<std::size_t>(y * width_ + x)] = c; }
  Rgba GetPixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
  const std::vector<Rgba>& Pixels() const { return pixels_; }
  // Marks the pixels as ready to upload.
  void Apply() { ++version_; }
  std::uint32_t Version() const { return version_; }

  // The colour the texture shows at (u, v) in [0, 1]², as the GPU samples it with this wrap and
  // filter (texel centres at (i + 0.5) / size).
  Rgba Sample(float u, float v) const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
  std::uint32_t version_ = 0;
};

}  // namespace prank
