// GlyphAtlas: the interface's bold font rasterised once into a coverage texture, and the layout
// of a label's text (line breaks, the nine alignments, line height) into glyph quads in pixels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/text/emoji_atlas.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank {

struct GlyphMetrics {
  float advance = 0.0f;  // atlas pixels
  float left = 0.0f;     // pen position to the bitmap's left edge
  float top = 0.0f;      // baseline to the bitmap's top edge (up)
  float width = 0.0f;
  float height = 0.0f;
  UvRect uv;
  bool present = false;
  friend bool operator==(const GlyphMetrics&, const GlyphMetrics&) = default;
};

// One glyph of laid-out text: a rectangle in pixels (y up) and its place in the atlas.
struct GlyphQuad {
  float x0, y0, x1, y1;
  UvRect uv;
};

class GlyphAtlas {
 public:
  static constexpr int kPixelSize = 80;  // rasterised em size; labels scale from it

  // Rasterises printable ASCII and Latin-1 from the font at fontPath ("" looks for the bold
  // interface font in the standard folders). Without a usable font: one "RENDER:" line, and
  // labels draw nothing. The line goes to the log, or into notes where given (a worker thread
  // builds the atlas and leaves the writing to its caller).
  void Build(const std::string& fontPath = "", std::vector<std::string>* notes = nullptr);
  // Takes an atlas built earlier (the atlas cache): its pixels (width x height), line metrics and
  // glyph table (Metrics()). False, and the atlas left as it was, when they do not fit together.
  bool Restore(int width, int height, std::vector<std::uint8_t> pixels, float lineHeight,
               float ascender, std::vector<GlyphMetrics> metrics);

  bool Ready() const { return ready_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // One byte of coverage a pixel, rows from the top down.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // Frees the pixels once a texture holds them; layout keeps working, Pixels() is then empty.
  void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }
  float LineHeight() const { return lineHeight_; }  // atlas pixels from one baseline to the next
  float Ascender() const { return ascender_; }
  const GlyphMetrics* Glyph(std::uint32_t codePoint) const;
  // Every glyph's metrics, indexed by code point (absent ones are not present).
  const std::vector<GlyphMetrics>& Metrics() const { return glyphs_; }

  // Lays text out in rect: lines split at '\n', each lineHeightPx high, placed by alignment.
  // Appends to out (cleared first); allocates nothing once out has grown.
  void Layout(std::string_view text, const ScreenRect& rect, float lineHeightPx, TextAlign align,
              std::vector<GlyphQuad>& out) const;
  // Width in pixels of one line of text at this line height.
  float LineWidth(std::string_view line, float lineHeightPx) const;

 private:
  std::vector<std::uint8_t> pixels_;
  std::vector<GlyphMetrics> glyphs_;  // indexed by code point: Latin-1 and a few symbols
  int width_ = 0;
  int height_ = 0;
  float lineHeight_ = 1.0f;
  float ascender_ = 0.0f;
  bool ready_ = false;
};

// Decodes one UTF-8 code point at text[i] and moves i past it (U+FFFD for a broken sequence).
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace prank
