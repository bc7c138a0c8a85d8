// TextureLevel and SmallerLevels: the mipmap levels of an 8-bit texture averaged on the CPU, with
// no GL, so that a worker thread or the atlas cache can make them before the upload.
#pragma once

#include <cstdint>
#include <vector>

namespace prank {

struct TextureLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * channels bytes, rows as the level above
  friend bool operator==(const TextureLevel&, const TextureLevel&) = default;
};

// Levels 1, 2, ... down to 1 x 1 of a width x height image of the given channels: each texel the
// box-filtered average of the texels it covers in the level above (an odd size spreads each over
// a little more than two).
std::vector<TextureLevel> SmallerLevels(const std::uint8_t* pixels, int width, int height,
                                        int channels);

}  // namespace prank
