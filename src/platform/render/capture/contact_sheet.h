// Contact sheets: frames of one run laid out in a grid in one picture, a caption (the game time)
// under each, for looking over a level's moments at a glance.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace prank {

class GlyphAtlas;

// RGBA pixels, 4 bytes each, bottom row first (as GL reads them and WritePng takes them).
struct RgbaImage {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> pixels;
};

struct SheetLayout {
  int columns = 4;      // frames per row (fewer when there are fewer frames)
  int cellWidth = 270;  // each frame is scaled to this width, keeping its shape
  int gap = 8;          // pixels around and between the cells
  int captionHeight = 36;
};

// The frames (all of one size) scaled into cells, left to right and top to bottom, each with its
// caption centred below it in the font of `font` (no captions when it is not ready).
RgbaImage ComposeSheet(const std::vector<RgbaImage>& frames,
                       const std::vector<std::string>& captions, const SheetLayout& layout,
                       const GlyphAtlas& font);

// A caption for game time t: "2 s", "0.4 s", "12.25 s".
std::string TimeCaption(double seconds);

}  // namespace prank
