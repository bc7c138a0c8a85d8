// The emoji pictures: all seven names from the colour font, distinct and coloured; plain
// circles and one log line without the font.
#include "platform/render/text/emoji_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"

namespace prank {
namespace {

// Pixel counts for one cell. Stats raises coloured only for a pixel it has already counted in
// opaque, so the tests can ask for coloured as a share of opaque.
struct CellStats {
  int opaque = 0;    // alpha above half
  int coloured = 0;  // opaque and clearly not grey
};

// Walks the kCellSize square of the named cell, starting below the kPadding rows at the top. The
// column from CellX is used unchecked, so callers first make sure with Find that the name is in
// the atlas.
CellStats Stats(const EmojiAtlas& atlas, std::string_view name) {
  CellStats s;
  const int x0 = atlas.CellX(name);
  for (int y = EmojiAtlas::kPadding; y < EmojiAtlas::kPadding + EmojiAtlas::kCellSize; ++y) {
    for (int x = x0; x < x0 + EmojiAtlas::kCellSize; ++x) {
      // Pixels are stored row by row, four bytes each with alpha last. In an image 100 wide, the
      // pixel at x 5, y 2 starts at byte (2 * 100 + 5) * 4 = 820.
      const std::uint8_t* p =
          &atlas.Pixels()[static_cast<std::size_t>((y * atlas.Width() + x) * 4)];
      if (p[3] < 128) continue;
      ++s.opaque;
      const int hi = std::max({p[0], p[1], p[2]});
      const int lo = std::min({p[0], p[1], p[2]});
      // Grey has three nearly equal channels, so the spread tells colour from grey: (250, 200, 60)
      // spreads 190 and counts, (200, 180, 150) spreads 50 and does not.
      if (hi - lo > 60) ++s.coloured;
    }
  }
  return s;
}

// Mean absolute difference of two cells, per channel value.
double CellDifference(const EmojiAtlas& atlas, std::string_view a, std::string_view b) {
  const int xa = atlas.CellX(a), xb = atlas.CellX(b);
  double sum = 0;
  for (int y = 0; y < atlas.Height(); ++y) {
    for (int x = 0; x < EmojiAtlas::kCellSize; ++x) {
      for (int c = 0; c < 4; ++c) {
        const auto pa =
            atlas.Pixels()[static_cast<std::size_t>((y * atlas.Width() + xa + x) * 4 + c)];
        const auto pb =
            atlas.Pixels()[static_cast<std::size_t>((y * atlas.Width() + xb + x) * 4 + c)];
        // The bytes widen to int before the subtraction, so 10 - 250 is -240 and adds 240 rather
        // than wrapping round.
        sum += std::abs(pa - pb);
      }
    }
  }
  // Divides by the number of values summed. If a quarter of them differ by 12 and the rest are
  // equal, the result is exactly 3, which the tests' limit of 3.0 still rejects.
  return sum / (atlas.Height() * EmojiAtlas::kCellSize * 4.0);
}

TEST(EmojiAtlas, HoldsEverySevenNamesFromTheColourFont) {
  if (FindFontFile(kEmojiFontFile).empty()) {
    GTEST_SKIP() << "NotoColorEmoji.ttf is not installed (package fonts-noto-color-emoji)";
  }
  // The capture is made before Build so that lines written while building are caught.
  LogCapture log;
  EmojiAtlas atlas;
  atlas.Build();
  ASSERT_TRUE(atlas.FromFont()) << "the font is installed, so the pictures come from it";
  EXPECT_TRUE(log.Lines().empty()) << "no complaint when the font is there";
  const auto& names = EmojiAtlas::Names();
  // The names are spelled out here instead of taken from Names(), so one dropped from that table
  // fails the test.
  for (std::string_view name :
       {"think", "shocked", "joytears", "tongue-eye", "astonished", "screaming", "overheat"}) {
    ASSERT_NE(atlas.Find(name), nullptr) << "the atlas holds " << name;
    const CellStats s = Stats(atlas, name);
    const int area = EmojiAtlas::kCellSize * EmojiAtlas::kCellSize;
    EXPECT_GT(s.opaque, area / 3) << name << " fills a good part of its cell";
    EXPECT_GT(s.coloured, s.opaque / 2) << name << " is in colour, not a grey outline";
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Starting at i + 1 compares each pair once and never a cell with itself, which would give a
    // difference of 0.
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_GT(CellDifference(atlas, names[i], names[j]), 3.0)
          << names[i] << " and " << names[j] << " must look different";
    }
  }
  EXPECT_EQ(atlas.Find("Think"), nullptr) << "names are matched exactly, case included";
  EXPECT_EQ(atlas.Find(""), nullptr) << "the empty name is no picture";
}

TEST(EmojiAtlas, TheMusicNoteIsBrightPinkInsideADarkRim) {
  if (FindFontFile(kEmojiFontFile).empty()) {
    GTEST_SKIP() << "NotoColorEmoji.ttf is not installed (package fonts-noto-color-emoji)";
  }
  EmojiAtlas atlas;
  atlas.Build();
  ASSERT_TRUE(atlas.FromFont()) << "the font is installed, so the pictures come from it";
  const int x0 = atlas.CellX("note");
  // Here x counts from the cell's left edge but y from the top of the image, which is why the
  // loops below start x at 0 and y at kPadding.
  auto at = [&](int x, int y) {
    return &atlas.Pixels()[static_cast<std::size_t>((y * atlas.Width() + x0 + x) * 4)];
  };
  int pink = 0, dark = 0, grey = 0, rows = 0, rowsStartingDark = 0;
  for (int y = EmojiAtlas::kPadding; y < EmojiAtlas::kPadding + EmojiAtlas::kCellSize; ++y) {
    bool first = true;
    for (int x = 0; x < EmojiAtlas::kCellSize; ++x) {
      const std::uint8_t* p = at(x, y);
      if (p[3] >= 128 && first) {
        // The first opaque pixel from the left of a row is the rim, never the fill.
        first = false;
        ++rows;
        if (std::max({p[0], p[1], p[2]}) < 110) ++rowsStartingDark;
      }
      // Colour is judged only on nearly solid pixels, as blended edges have mixed values. The
      // row-start check has to come before this line, because a row's first pixel may have an
      // alpha between 128 and 249.
      if (p[3] < 250) continue;
      if (p[0] > 225 && p[1] < 100 && p[2] > 120 && p[2] < 200) ++pink;
      if (std::max({p[0], p[1], p[2]}) < 70) ++dark;
      const int hi = std::max({p[0], p[1], p[2]});
      // Grey means brighter than 90 with a spread under 30: (120, 115, 110) counts, while a rim
      // pixel of (40, 40, 40) is too dark to.
      if (hi > 90 && hi - std::min({p[0], p[1], p[2]}) < 30) ++grey;
    }
  }
  const int area = EmojiAtlas::kCellSize * EmojiAtlas::kCellSize;
  EXPECT_GT(pink, area / 25) << "the note is filled with bright pink";
  EXPECT_GT(dark, area / 25) << "a dark rim goes round it";
  EXPECT_EQ(grey, 0) << "no grey is left of the font's own note";
  // Without this check an empty cell would pass the comparison below as 0 == 0.
  ASSERT_GT(rows, 20) << "the note spans many rows";
  EXPECT_EQ(rowsStartingDark, rows) << "every row of the note starts at its dark rim";
}

TEST(EmojiAtlas, WithoutTheFontEachNameIsAPlainCircleOfItsOwnColour) {
  LogCapture log;
  EmojiAtlas atlas;
  // Naming a path that does not exist gives the same outcome whether or not the font is installed,
  // so this test needs no skip.
  atlas.Build("/nonexistent/NotoColorEmoji.ttf");
  EXPECT_FALSE(atlas.FromFont()) << "the font could not be read";
  int renderLines = 0;
  // rfind with start position 0 can match only at the beginning, which makes it a prefix test.
  for (const auto& line : log.Lines()) renderLines += line.rfind("RENDER:", 0) == 0 ? 1 : 0;
  EXPECT_EQ(renderLines, 1) << "exactly one RENDER: line says why";
  ASSERT_FALSE(log.Lines().empty()) << "a line was written";
  EXPECT_NE(log.Lines()[0].find("/nonexistent/NotoColorEmoji.ttf"), std::string::npos)
      << "it names the file: " << log.Lines()[0];
  const auto& names = EmojiAtlas::Names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_NE(atlas.Find(names[i]), nullptr) << names[i] << " still has a picture";
    EXPECT_GT(Stats(atlas, names[i]).coloured, 5000) << names[i] << " is a coloured circle";
    // A circle leaves the cell's corners empty.
    const int x0 = atlas.CellX(names[i]);
    // Alpha of the cell's top left pixel: row kPadding, column x0, byte 3.
    const std::uint8_t corner = atlas.Pixels()[static_cast<std::size_t>(
        (EmojiAtlas::kPadding * atlas.Width() + x0) * 4 + 3)];
    EXPECT_EQ(corner, 0) << names[i] << " is round";
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_GT(CellDifference(atlas, names[i], names[j]), 3.0)
          << names[i] << " and " << names[j] << " get different colours";
    }
  }
}

TEST(EmojiAtlas, CellsDoNotOverlapAndSitInsideTheImage) {
  EmojiAtlas atlas;
  atlas.Build("/nonexistent/font.ttf");
  const UvRect* prev = nullptr;
  for (std::string_view name : EmojiAtlas::Names()) {
    const UvRect* uv = atlas.Find(name);
    ASSERT_NE(uv, nullptr) << name;
    // v0 is the bottom edge and has the larger value, so it is held against 1 and v1 against 0.
    // With the next check, both must lie between 0 and 1.
    EXPECT_TRUE(uv->u0 >= 0 && uv->u1 <= 1 && uv->v0 <= 1 && uv->v1 >= 0) << name << " inside";
    EXPECT_GT(uv->v0, uv->v1) << name << ": the picture's bottom edge maps to the lower row";
    if (prev) {
      // Cells may touch but not overlap. This relies on them running left to right in the order of
      // Names().
      EXPECT_GE(uv->u0, prev->u1) << name << " starts after the previous cell";
    }
    prev = uv;
  }
}

}  // namespace
}  // namespace prank
