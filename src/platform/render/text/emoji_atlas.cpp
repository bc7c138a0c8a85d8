#include "platform/render/text/emoji_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"

namespace prank {

namespace {

// The seven faces the bubbles show, then the pictures of effects ("note": a ringing phone,
// "zzz": a sleeper, "droplet": pouring water, "sparkles": a banknote that catches the eye, "fire":
// a mouth on fire, "steam": a puff over a hot cup, "exclaim": the victim's mark on seeing the
// prankster).
constexpr std::array<std::string_view, EmojiAtlas::kCount> kNames = {
    "think", "shocked", "joytears", "tongue-eye", "astonished", "screaming", "overheat",
    "note",  "zzz",     "droplet",  "sparkles",   "fire",       "steam",     "exclaim"};
// 🤔 😮 😂 😜 😲 😱 🥵 🎵 💤 💧 ✨ 🔥 💨 ❗: one picture each, none
// alike.
constexpr std::array<unsigned, EmojiAtlas::kCount> kCodePoints = {
    0x1F914, 0x1F62E, 0x1F602, 0x1F61C, 0x1F632, 0x1F631, 0x1F975,
    0x1F3B5, 0x1F4A4, 0x1F4A7, 0x2728,  0x1F525, 0x1F4A8, 0x2757};
// Circle colours used without the font, one clearly different hue per name.
constexpr std::array<std::array<float, 3>, EmojiAtlas::kCount> kCircleColours = {
    {{0.98f, 0.78f, 0.20f},
     {0.30f, 0.62f, 0.98f},
     {0.35f, 0.85f, 0.45f},
     {0.95f, 0.45f, 0.75f},
     {0.60f, 0.40f, 0.95f},
     {0.98f, 0.50f, 0.20f},
     {0.90f, 0.20f, 0.25f},
     {0.20f, 0.75f, 0.85f},
     {0.55f, 0.70f, 1.00f},
     {0.25f, 0.55f, 0.95f},
     {0.98f, 0.92f, 0.45f},
     {1.00f, 0.55f, 0.10f},
     {0.70f, 0.80f, 1.00f},
     {0.85f, 0.05f, 0.10f}}};

struct FtLibrary {
  FT_Library lib = nullptr;
  ~FtLibrary() {
    if (lib) FT_Done_FreeType(lib);
  }
};
struct FtFace {
  FT_Face face = nullptr;
  ~FtFace() {
    if (face) FT_Done_Face(face);
  }
};

constexpr int kStride = EmojiAtlas::kCellSize + 2 * EmojiAtlas::kPadding;

// The music note's own colours: the font draws it dark grey, which vanishes over a dim room, so
// it is repainted in one bright pink over a dark rim kNoteRim pixels wide.
constexpr std::array<float, 3> kNoteFill = {1.0f, 0.24f, 0.62f};
constexpr std::array<float, 3> kNoteRimColour = {0.10f, 0.06f, 0.22f};
constexpr int kNoteRim = 5;

}  // namespace

const std::array<std::string_view, EmojiAtlas::kCount>& EmojiAtlas::Names() {
  return kNames;
}

void EmojiAtlas::Allocate() {
  width_ = kStride * static_cast<int>(kNames.size());
  height_ = kStride;
  pixels_.assign(static_cast<std::size_t>(width_ * height_ * 4), 0);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const float x0 = static_cast<float>(static_cast<int>(i) * kStride + kPadding);
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // Rows are stored top-down, so the picture's bottom edge is the larger row number.
    cells_[i] = {x0 / w, (kPadding + kCellSize) / h, (x0 + kCellSize) / w, kPadding / h};
  }
}

void EmojiAtlas::Build(const std::string& fontPath, std::vector<std::string>* notes) {
  Allocate();
  const std::string path = fontPath.empty() ? FindFontFile(kEmojiFontFile) : fontPath;
  fromFont_ = !path.empty() && RenderFromFont(path);
  if (fromFont_) PaintNote();
  if (!fromFont_) {
    Allocate();
    RenderCircles();
    std::string line =
        "RENDER: colour emoji font " +
        (path.empty() ? std::string(kEmojiFontFile) + " not found" : path + " unreadable") +
        "; emoji bubbles show plain circles (install fonts-noto-color-emoji)";
    ReportFontProblem(std::move(line), notes);
  }
}

bool EmojiAtlas::Restore(int width, int height, std::vector<std::uint8_t> pixels) {
  if (width != kStride * static_cast<int>(kNames.size()) || height != kStride ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    return false;
  Allocate();
  pixels_ = std::move(pixels);
  fromFont_ = true;
  return true;
}

bool EmojiAtlas::RenderFromFont(const std::string& path) {
  FtLibrary ft;
  if (FT_Init_FreeType(&ft.lib) != 0) return false;
  FtFace f;
  if (FT_New_Face(ft.lib, path.c_str(), 0, &f.face) != 0) return false;
  if (f.face->num_fixed_sizes > 0) {
    if (FT_Select_Size(f.face, 0) != 0) return false;
  } else if (FT_Set_Pixel_Sizes(f.face, 0, kCellSize) != 0) {
    return false;
  }
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (FT_Get_Char_Index(f.face, kCodePoints[i]) == 0) return false;
    if (FT_Load_Char(f.face, kCodePoints[i], FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return false;
    const FT_Bitmap& bm = f.face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0 || bm.rows == 0) return false;
    const int bw = static_cast<int>(bm.width);
    const int bh = static_cast<int>(bm.rows);
    // Fit the bitmap into the cell keeping its shape, centred; average the source pixels that
    // fall under each cell pixel (the strike is a little larger than a cell).
    const float scale = std::min(static_cast<float>(kCellSize) / static_cast<float>(bw),
                                 static_cast<float>(kCellSize) / static_cast<float>(bh));
    const int dw = std::max(1, static_cast<int>(std::lround(bw * scale)));
    const int dh = std::max(1, static_cast<int>(std::lround(bh * scale)));
    const int ox = static_cast<int>(i) * kStride + kPadding + (kCellSize - dw) / 2;
    const int oy = kPadding + (kCellSize - dh) / 2;
    for (int y = 0; y < dh; ++y) {
      const float sy0 = static_cast<float>(y) / scale;
      const float sy1 = static_cast<float>(y + 1) / scale;
      for (int x = 0; x < dw; ++x) {
        const float sx0 = static_cast<float>(x) / scale;
        const float sx1 = static_cast<float>(x + 1) / scale;
        float acc[4] = {0, 0, 0, 0};
        float weight = 0.0f;
        for (int sy = static_cast<int>(sy0); sy < std::min(bh, static_cast<int>(std::ceil(sy1)));
             ++sy) {
          const float wy = std::min(sy1, sy + 1.0f) - std::max(sy0, static_cast<float>(sy));
          for (int sx = static_cast<int>(sx0); sx < std::min(bw, static_cast<int>(std::ceil(sx1)));
               ++sx) {
            const float wx = std::min(sx1, sx + 1.0f) - std::max(sx0, static_cast<float>(sx));
            const unsigned char* p = bm.buffer + sy * bm.pitch + sx * 4;  // B, G, R, A
            const float wgt = wx * wy;
            acc[0] += p[2] * wgt;
            acc[1] += p[1] * wgt;
            acc[2] += p[0] * wgt;
            acc[3] += p[3] * wgt;
            weight += wgt;
          }
        }
        if (weight <= 0.0f) continue;
        std::uint8_t* out = &pixels_[static_cast<std::size_t>(((oy + y) * width_ + ox + x) * 4)];
        for (int c = 0; c < 4; ++c)
          out[c] = static_cast<std::uint8_t>(std::clamp(acc[c] / weight + 0.5f, 0.0f, 255.0f));
      }
    }
  }
  return true;
}

void EmojiAtlas::PaintNote() {
  const int ox = CellX("note");
  constexpr int n = kCellSize;
  std::vector<float> alpha(static_cast<std::size_t>(n * n));
  auto pixel = [&](int x, int y) {
    return &pixels_[static_cast<std::size_t>(((kPadding + y) * width_ + ox + x) * 4)];
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      alpha[static_cast<std::size_t>(y * n + x)] = pixel(x, y)[3] / 255.0f;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The rim: the note's shape grown by a disc of kNoteRim pixels, kept inside the cell.
      float grown = 0.0f;
      for (int dy = -kNoteRim; dy <= kNoteRim; ++dy) {
        const int sy = y + dy;
        if (sy < 0 || sy >= n) continue;
        for (int dx = -kNoteRim; dx <= kNoteRim; ++dx) {
          const int sx = x + dx;
          if (sx < 0 || sx >= n || dx * dx + dy * dy > kNoteRim * kNoteRim) continue;
          grown = std::max(grown, alpha[static_cast<std::size_t>(sy * n + sx)]);
        }
      }
      const float a = alpha[static_cast<std::size_t>(y * n + x)];
      const float rim = grown * (1.0f - a);  // the fill laid over the rim, premultiplied
      std::uint8_t* out = pixel(x, y);
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(
            std::lround(std::clamp(kNoteFill[c] * a + kNoteRimColour[c] * rim, 0.0f, 1.0f) * 255));
      out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(a + rim, 0.0f, 1.0f) * 255));
    }
  }
}

void EmojiAtlas::RenderCircles() {
  const float r = kCellSize * 0.46f;
  const float c = kCellSize * 0.5f;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    const int ox = static_cast<int>(i) * kStride + kPadding;
    for (int y = 0; y < kCellSize; ++y) {
      for (int x = 0; x < kCellSize; ++x) {
        const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
        const float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);  // one pixel of soft edge
        std::uint8_t* out =
            &pixels_[static_cast<std::size_t>(((kPadding + y) * width_ + ox + x) * 4)];
        for (int ch = 0; ch < 3; ++ch)
          out[ch] = static_cast<std::uint8_t>(std::lround(kCircleColours[i][ch] * a * 255.0f));
        out[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
      }
    }
  }
}

const UvRect* EmojiAtlas::Find(std::string_view name) const {
  if (width_ == 0) return nullptr;  // not built
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return &cells_[i];
  }
  return nullptr;
}

int EmojiAtlas::CellX(std::string_view name) const {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i) * kStride + kPadding;
  }
  return -1;
}

}  // namespace prank
