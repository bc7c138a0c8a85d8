// EmojiAtlas: the pictures that emoji bubbles and interface images show, by name, rendered once
// at start-up from the colour emoji font into one RGBA image (plain coloured circles without it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prank {

// A picture's place in a texture: (u0, v0) at the quad's lower-left corner, (u1, v1) upper-right.
struct UvRect {
  float u0 = 0.0f;
  float v0 = 0.0f;
  float u1 = 1.0f;
  float v1 = 1.0f;
  friend bool operator==(const UvRect&, const UvRect&) = default;
};

class EmojiAtlas {
 public:
  static constexpr int kCellSize = 128;  // pixels of one picture in the atlas
  static constexpr int kPadding = 4;     // empty pixels around each cell (mipmaps stay clean)

  // The names every bubble can show, in atlas order.
  static constexpr std::size_t kCount = 14;
  static const std::array<std::string_view, kCount>& Names();

  // Renders the pictures from the font at fontPath ("" looks in the standard font folders); the
  // music note is then repainted bright pink with a dark rim, to read over any room.
  // A font that is missing or cannot be read gives one "RENDER:" line, and each name then shows a
  // plain circle of its own colour. The line goes to the log, or into notes where given (a
  // worker thread builds the atlas and leaves the writing to its caller).
  void Build(const std::string& fontPath = "", std::vector<std::string>* notes = nullptr);
  // Takes pictures rendered from the font earlier (the atlas cache): false, and the atlas left as
  // it was, unless they have this atlas's size.
  bool Restore(int width, int height, std::vector<std::uint8_t> pixels);
  // Frees the pixels once a texture holds them; the cells stay, Pixels() is then empty.
  void ReleasePixels() { std::vector<std::uint8_t>().swap(pixels_); }

  bool FromFont() const { return fromFont_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Premultiplied RGBA, 4 bytes a pixel, rows from the top of the image down.
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  // The cell of a name, or nullptr for a name the atlas does not hold.
  const UvRect* Find(std::string_view name) const;
  // Pixel column of a name's cell (its rows are kPadding .. kPadding + kCellSize), or -1.
  int CellX(std::string_view name) const;

 private:
  bool RenderFromFont(const std::string& path);
  void RenderCircles();
  void PaintNote();
  void Allocate();

  std::vector<std::uint8_t> pixels_;
  std::array<UvRect, kCount> cells_{};
  int width_ = 0;
  int height_ = 0;
  bool fromFont_ = false;
};

}  // namespace prank
