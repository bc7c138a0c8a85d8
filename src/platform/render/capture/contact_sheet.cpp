/*
 * Lays a run of captured frames out as one contact sheet, a grid of equally sized cells with a
 * caption under each. ComposeSheet sizes the grid from the first frame, fills the background, then
 * shrinks or enlarges each frame into its cell and blends its caption over the band below. Rows of
 * pixels run bottom to top throughout, so the first frames sit at the high y end. TimeCaption
 * turns a time into short caption text.
 */
#include "platform/render/capture/contact_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/render/text/glyph_atlas.h"

namespace prank {

namespace {

constexpr std::uint8_t kBackground[4] = {38, 40, 46, 255};
constexpr std::uint8_t kInk[3] = {235, 235, 240};

// Box-filters src into the w x h block of dst whose lower-left corner is (x, y).
void ScaleInto(const RgbaImage& src, RgbaImage& dst, int x, int y, int w, int h) {
  // Nothing is clipped here, so the block must lie wholly inside dst.
  for (int dy = 0; dy < h; ++dy) {
    const int sy0 = dy * src.h / h;
    // At least one source row is read even when enlarging, which keeps the divisor n above zero.
    // With 2 rows scaled to 4, dy = 0 would otherwise span 0 to 0; shrinking 5 rows to 2 averages
    // rows 0-1 and then 2-4.
    const int sy1 = std::max(sy0 + 1, (dy + 1) * src.h / h);
    for (int dx = 0; dx < w; ++dx) {
      const int sx0 = dx * src.w / w;
      const int sx1 = std::max(sx0 + 1, (dx + 1) * src.w / w);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = sy0; sy < sy1; ++sy) {
        const std::uint8_t* row = &src.pixels[static_cast<std::size_t>(sy * src.w) * 4];
        for (int sx = sx0; sx < sx1; ++sx) {
          for (int c = 0; c < 4; ++c) sum[c] += row[sx * 4 + c];
        }
      }
      const unsigned n = static_cast<unsigned>((sy1 - sy0) * (sx1 - sx0));
      std::uint8_t* out = &dst.pixels[(static_cast<std::size_t>(y + dy) * dst.w + (x + dx)) * 4];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<std::uint8_t>(sum[c] / n);
      // The sheet is opaque whatever alpha the frame carried.
      out[3] = 255;
    }
  }
}

// Blends the caption's glyph coverage into dst, centred in the rectangle.
void DrawCaption(const std::string& text, const ScreenRect& rect, const GlyphAtlas& font,
                 RgbaImage& dst) {
  std::vector<GlyphQuad> quads;
  font.Layout(text, rect, rect.h * 0.8f, TextAlign::MiddleCenter, quads);
  const std::vector<std::uint8_t>& atlas = font.Pixels();
  if (atlas.empty()) return;
  for (const GlyphQuad& q : quads) {
    // Clipped to the sheet, not to the caption's rectangle, so a long caption can run into
    // neighbouring cells.
    const int x0 = std::max(0, static_cast<int>(std::floor(q.x0)));
    const int x1 = std::min(dst.w, static_cast<int>(std::ceil(q.x1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(q.y0)));
    const int y1 = std::min(dst.h, static_cast<int>(std::ceil(q.y1)));
    for (int y = y0; y < y1; ++y) {
      // Samples at the pixel's centre and takes the nearest texel; the clamp below keeps rounding
      // at a glyph's edge inside the atlas.
      const float fy = (static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0);
      const float v = q.uv.v0 + fy * (q.uv.v1 - q.uv.v0);
      const int ay =
          std::clamp(static_cast<int>(v * static_cast<float>(font.Height())), 0, font.Height() - 1);
      for (int x = x0; x < x1; ++x) {
        const float fx = (static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0);
        const float u = q.uv.u0 + fx * (q.uv.u1 - q.uv.u0);
        const int ax =
            std::clamp(static_cast<int>(u * static_cast<float>(font.Width())), 0, font.Width() - 1);
        const unsigned a = atlas[static_cast<std::size_t>(ay) * font.Width() + ax];
        std::uint8_t* out = &dst.pixels[(static_cast<std::size_t>(y) * dst.w + x) * 4];
        for (int c = 0; c < 3; ++c)
          out[c] = static_cast<std::uint8_t>((kInk[c] * a + out[c] * (255 - a)) / 255);
      }
    }
  }
}

}  // namespace

std::string TimeCaption(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", seconds);
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  // The zeros stop at the point, so 10.00 becomes "10." and then "10", while 1.50 ends as "1.5".
  if (s.back() == '.') s.pop_back();
  return s + " s";
}

RgbaImage ComposeSheet(const std::vector<RgbaImage>& frames,
                       const std::vector<std::string>& captions, const SheetLayout& layout,
                       const GlyphAtlas& font) {
  RgbaImage sheet;
  if (frames.empty() || frames[0].w <= 0 || frames[0].h <= 0) return sheet;
  const int count = static_cast<int>(frames.size());
  // The early return guarantees count is at least 1, which the clamp's bounds need.
  const int columns = std::clamp(layout.columns, 1, count);
  // Rounds up, so 7 frames in 3 columns take 3 rows.
  const int rows = (count + columns - 1) / columns;
  const int cellW = layout.cellWidth;
  const int cellH = std::max(1, cellW * frames[0].h / frames[0].w);
  const int blockH = cellH + layout.captionHeight;
  sheet.w = layout.gap + columns * (cellW + layout.gap);
  sheet.h = layout.gap + rows * (blockH + layout.gap);
  sheet.pixels.resize(static_cast<std::size_t>(sheet.w) * sheet.h * 4);
  for (std::size_t i = 0; i < sheet.pixels.size(); i += 4)
    std::copy(std::begin(kBackground), std::end(kBackground), sheet.pixels.begin() + i);
  for (int i = 0; i < count; ++i) {
    const int col = i % columns;
    const int row = i / columns;  // from the top
    const int x = layout.gap + col * (cellW + layout.gap);
    // The cell's upper edge: the image hangs below it and the caption band fills the rest of the
    // block, leaving one gap under the last row.
    const int top = sheet.h - layout.gap - row * (blockH + layout.gap);
    ScaleInto(frames[static_cast<std::size_t>(i)], sheet, x, top - cellH, cellW, cellH);
    // Frames without a caption keep their empty band.
    if (font.Ready() && static_cast<std::size_t>(i) < captions.size()) {
      const ScreenRect band{static_cast<float>(x), static_cast<float>(top - blockH),
                            static_cast<float>(cellW), static_cast<float>(layout.captionHeight)};
      DrawCaption(captions[static_cast<std::size_t>(i)], band, font, sheet);
    }
  }
  return sheet;
}

}  // namespace prank
