/*
 * Rasterises a fixed set of characters into a one-channel image and turns text into textured
 * quads. Build measures and packs the glyphs before it renders them; Restore fills the same
 * members from stored data, and success in either sets ready_. Layout walks the text line by line,
 * taking code points from NextCodePoint, metrics from Glyph and widths from LineWidth. Metrics
 * stay in atlas pixels and are scaled on use by the wanted line height over lineHeight_.
 */
#include "platform/render/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// The gap between neighbouring glyphs, so that filtering at the edge of one does not pick up the
// next.
constexpr int kGlyphPadding = 4;
constexpr int kAtlasWidth = 1024;

// Latin-1 and the few symbols the interface draws (the settings icon, music notes, bullets, the
// eight arrows that point the way).
constexpr std::uint32_t kSymbols[] = {0x2022, 0x2261, 0x2630, 0x266A, 0x266B,
                                      0x2713, 0x2715, 0x2190, 0x2191, 0x2192,
                                      0x2193, 0x2196, 0x2197, 0x2198, 0x2199};

bool InCharset(std::uint32_t cp) {
  if ((cp >= 32 && cp <= 126) || (cp >= 160 && cp <= 255)) return true;
  for (std::uint32_t s : kSymbols) {
    if (cp == s) return true;
  }
  return false;
}

// Every code point the atlas may hold, in order.
std::vector<std::uint32_t> Charset() {
  std::vector<std::uint32_t> all;
  for (std::uint32_t cp = 0; cp < 256; ++cp) {
    if (InCharset(cp)) all.push_back(cp);
  }
  // The symbols all lie above 255, so nothing is listed twice: 95 ASCII, 96 Latin-1 and 15 symbols
  // make 206 code points.
  all.insert(all.end(), std::begin(kSymbols), std::end(kSymbols));
  return all;
}

}  // namespace

// Needs i < text.size(). The lead byte is consumed even when it is bad, so a loop over the text
// ends; a byte that fails to continue the sequence is left for the next call. E2 99 AA gives 2,
// then 0x99, then 0x266A, the music note.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  std::uint32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

void GlyphAtlas::Build(const std::string& fontPath, std::vector<std::string>* notes) {
  // Cleared first, so that after a failed rebuild Layout produces nothing.
  ready_ = false;
  const std::string path = fontPath.empty() ? FindFontFile(kTextFontFile) : fontPath;
  FT_Library lib = nullptr;
  FT_Face face = nullptr;
  // Each step runs only if the one before it succeeded; the handles start as null, so the failure
  // path frees just what was opened.
  const bool opened = !path.empty() && FT_Init_FreeType(&lib) == 0 &&
                      FT_New_Face(lib, path.c_str(), 0, &face) == 0 &&
                      FT_Set_Pixel_Sizes(face, 0, kPixelSize) == 0;
  if (!opened) {
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
    std::string line =
        "RENDER: interface font " +
        (path.empty() ? std::string(kTextFontFile) + " not found" : path + " unreadable") +
        "; labels are not drawn (install fonts-dejavu-core)";
    ReportFontProblem(std::move(line), notes);
    return;
  }
  // FreeType gives these in 64ths of a pixel: 6016 is 94 pixels.
  lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;
  ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;

  // Shelf packing: first measure, then place glyphs row by row.
  glyphs_.assign(
      static_cast<std::size_t>(*std::max_element(std::begin(kSymbols), std::end(kSymbols))) + 1,
      GlyphMetrics{});
  struct Placed {
    std::uint32_t cp;
    int x, y, w, h;
  };
  std::vector<Placed> placed;
  int penX = kGlyphPadding;
  int penY = kGlyphPadding;
  int rowH = 0;
  for (std::uint32_t cp : Charset()) {
    // A character the font lacks keeps its entry marked as not present, and Glyph answers with '?'
    // for it.
    if (FT_Get_Char_Index(face, cp) == 0) continue;
    if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) != 0) continue;
    // The 2 spare pixels leave room for a bitmap a little larger than its measured outline: a
    // width of 1285 is 20.08 pixels, rounded up to 21, and reserves 23.
    const int w = static_cast<int>(std::ceil(face->glyph->metrics.width / 64.0)) + 2;
    const int h = static_cast<int>(std::ceil(face->glyph->metrics.height / 64.0)) + 2;
    if (penX + w + kGlyphPadding > kAtlasWidth) {
      penX = kGlyphPadding;
      penY += rowH + kGlyphPadding;
      rowH = 0;
    }
    placed.push_back({cp, penX, penY, w, h});
    penX += w + kGlyphPadding;
    rowH = std::max(rowH, h);
  }
  width_ = kAtlasWidth;
  // Doubles until the last row and its padding fit: 254 needed rows give 256.
  height_ = 64;
  while (height_ < penY + rowH + kGlyphPadding) height_ *= 2;
  pixels_.assign(static_cast<std::size_t>(width_ * height_), 0);

  for (const Placed& p : placed) {
    if (FT_Load_Char(face, p.cp, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    // Cut to the reserved cell, so that the copy cannot run into a neighbour.
    const int bw = std::min(static_cast<int>(bm.width), p.w);
    const int bh = std::min(static_cast<int>(bm.rows), p.h);
    for (int y = 0; y < bh; ++y) {
      for (int x = 0; x < bw; ++x) {
        // Bitmap rows are pitch bytes apart, which can be more than their width.
        pixels_[static_cast<std::size_t>((p.y + y) * width_ + p.x + x)] =
            bm.buffer[y * bm.pitch + x];
      }
    }
    GlyphMetrics& m = glyphs_[p.cp];
    m.present = true;
    m.advance = static_cast<float>(g->advance.x) / 64.0f;
    m.left = static_cast<float>(g->bitmap_left);
    m.top = static_cast<float>(g->bitmap_top);
    m.width = static_cast<float>(bw);
    m.height = static_cast<float>(bh);
    const float fw = static_cast<float>(width_);
    const float fh = static_cast<float>(height_);
    // Image rows run downwards, so the quad's lower edge takes the larger v: a 60-row glyph at row
    // 4 of a 512-row atlas has v0 = 64/512 and v1 = 4/512.
    m.uv = {p.x / fw, (p.y + bh) / fh, (p.x + bw) / fw, p.y / fh};
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  ready_ = true;
}

bool GlyphAtlas::Restore(int width, int height, std::vector<std::uint8_t> pixels, float lineHeight,
                         float ascender, std::vector<GlyphMetrics> metrics) {
  // The checks all come before the first assignment, which is what leaves the atlas untouched on
  // failure. The negated comparison also refuses a NaN line height; 0x110000 is the number of
  // Unicode code points.
  if (width <= 0 || height <= 0 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
      !(lineHeight > 0.0f) || metrics.size() > 0x110000)
    return false;
  for (const GlyphMetrics& m : metrics) {
    // Every present glyph lies inside the atlas.
    const bool inside = m.uv.u0 >= 0.0f && m.uv.u1 <= 1.0f && m.uv.v1 >= 0.0f && m.uv.v0 <= 1.0f &&
                        m.width >= 0.0f && m.height >= 0.0f;
    if (m.present && !inside) return false;
  }
  pixels_ = std::move(pixels);
  glyphs_ = std::move(metrics);
  width_ = width;
  height_ = height;
  lineHeight_ = lineHeight;
  ascender_ = ascender;
  ready_ = true;
  return true;
}

// Null only when '?' is absent too, as before the first Build. The pointer leads into glyphs_, so
// it must not be kept across a Build or Restore.
const GlyphMetrics* GlyphAtlas::Glyph(std::uint32_t codePoint) const {
  if (codePoint < glyphs_.size() && glyphs_[codePoint].present) return &glyphs_[codePoint];
  if ('?' < glyphs_.size() && glyphs_['?'].present) return &glyphs_['?'];
  return nullptr;
}

float GlyphAtlas::LineWidth(std::string_view line, float lineHeightPx) const {
  const float scale = lineHeightPx / lineHeight_;
  float w = 0.0f;
  for (std::size_t i = 0; i < line.size();) {
    const std::uint32_t cp = NextCodePoint(line, i);
    if (cp == '\n') break;
    if (const GlyphMetrics* g = Glyph(cp)) w += g->advance * scale;
  }
  return w;
}

void GlyphAtlas::Layout(std::string_view text, const ScreenRect& rect, float lineHeightPx,
                        TextAlign align, std::vector<GlyphQuad>& out) const {
  out.clear();
  if (!ready_ || text.empty() || lineHeightPx <= 0.0f) return;
  const float scale = lineHeightPx / lineHeight_;
  // A trailing '\n' counts as one more, empty line.
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  const float blockH = lineHeightPx * static_cast<float>(lines);
  // The arithmetic relies on the enum's order, rows of three from the top: value 5 gives 5 / 3 = 1
  // and 5 % 3 = 2, middle right.
  const int a = static_cast<int>(align);
  const int vertical = a / 3;    // 0 upper, 1 middle, 2 lower
  const int horizontal = a % 3;  // 0 left, 1 centre, 2 right
  float top = rect.y + rect.h;
  // The top is the block's upper edge, with y up: two 20-pixel lines in a rect from 0 to 100 start
  // at (100 + 40) / 2 = 70 and end at 30.
  if (vertical == 1) top = rect.y + (rect.h + blockH) * 0.5f;
  if (vertical == 2) top = rect.y + blockH;
  // Each line's box runs from its top down by the line height; the baseline sits an ascender
  // below the top, which puts capitals about in the middle of the box.
  const float baselineDrop = ascender_ * scale;

  std::size_t lineStart = 0;
  for (int line = 0; line < lines; ++line) {
    std::size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    const std::string_view lineText = text.substr(lineStart, lineEnd - lineStart);
    const float w = LineWidth(lineText, lineHeightPx);
    float penX = rect.x;
    if (horizontal == 1) penX = rect.x + (rect.w - w) * 0.5f;
    if (horizontal == 2) penX = rect.x + rect.w - w;
    const float baseline = top - lineHeightPx * static_cast<float>(line) - baselineDrop;
    for (std::size_t i = 0; i < lineText.size();) {
      const GlyphMetrics* g = Glyph(NextCodePoint(lineText, i));
      if (!g) continue;
      if (g->width > 0.0f && g->height > 0.0f) {
        const float x0 = penX + g->left * scale;
        const float y1 = baseline + g->top * scale;
        out.push_back({x0, y1 - g->height * scale, x0 + g->width * scale, y1, g->uv});
      }
      penX += g->advance * scale;
    }
    // Steps over the '\n'. After the last line this lies past the end of the text, but the loop is
    // then done.
    lineStart = lineEnd + 1;
  }
}

}  // namespace prank
