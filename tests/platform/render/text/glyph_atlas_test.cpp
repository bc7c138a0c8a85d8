// Interface text: the glyph atlas from the bold font, UTF-8 decoding, and the layout of lines
// under the nine alignments.
#include "platform/render/text/glyph_atlas.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"

namespace prank {
namespace {

// Starts inside out, so the first quad sets all four sides. With no quads it stays inverted and
// its measures mean nothing.
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
// Smallest box round all the quads. Screen y grows upwards here, so y1 is the top edge, as the
// upper alignments below expect.
Box Bounds(const std::vector<GlyphQuad>& quads) {
  Box b;
  for (const auto& q : quads) {
    b.x0 = std::min(b.x0, q.x0);
    b.y0 = std::min(b.y0, q.y0);
    b.x1 = std::max(b.x1, q.x1);
    b.y1 = std::max(b.y1, q.y1);
  }
  return b;
}

// Builds a fresh atlas for each test. A skip or a failed assertion in SetUp keeps the test body
// from running, so the tests can use atlas_ without asking whether it is ready.
class GlyphLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FindFontFile(kTextFontFile).empty())
      GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed (package fonts-dejavu-core)";
    atlas_.Build();
    ASSERT_TRUE(atlas_.Ready()) << "the installed font must load";
  }
  GlyphAtlas atlas_;
};

TEST_F(GlyphLayout, AtlasHoldsTheCharactersOfTheGameTexts) {
  for (char c : std::string("PRANK #0123456789\nCOMPLETED SOUND VIBRATE ON OFF!?")) {
    if (c == '\n' || c == ' ') continue;
    // The cast keeps a char above 127 from turning negative and then into a huge code point where
    // char is signed.
    const GlyphMetrics* g = atlas_.Glyph(static_cast<unsigned char>(c));
    ASSERT_NE(g, nullptr) << "glyph for '" << c << "'";
    EXPECT_TRUE(g->present && g->width > 0 && g->height > 0) << "'" << c << "' has ink";
  }
  EXPECT_NE(atlas_.Glyph(0x4E2D), nullptr) << "a character outside the set falls back to '?'";
  int inked = 0;
  // One byte per pixel; those above half coverage count as ink.
  for (auto v : atlas_.Pixels()) inked += v > 128 ? 1 : 0;
  EXPECT_GT(inked, 20000) << "the atlas holds rasterised glyphs";
}

TEST_F(GlyphLayout, NineAlignmentsPlaceTheBlockInsideTheRectangle) {
  const ScreenRect rect{100.0f, 200.0f, 400.0f, 300.0f};
  const float line = 40.0f;
  struct Case {
    TextAlign align;
    int h;  // -1 left, 0 centre, 1 right
    int v;  // 1 upper, 0 middle, -1 lower
  };
  // Expected sides for each alignment. Both h and v are needed, since every case is checked once
  // across and once up and down.
  const Case cases[] = {{TextAlign::UpperLeft, -1, 1},   {TextAlign::UpperCenter, 0, 1},
                        {TextAlign::UpperRight, 1, 1},   {TextAlign::MiddleLeft, -1, 0},
                        {TextAlign::MiddleCenter, 0, 0}, {TextAlign::MiddleRight, 1, 0},
                        {TextAlign::LowerLeft, -1, -1},  {TextAlign::LowerCenter, 0, -1},
                        {TextAlign::LowerRight, 1, -1}};
  std::vector<GlyphQuad> quads;
  for (const Case& c : cases) {
    atlas_.Layout("HELLO", rect, line, c.align, quads);
    ASSERT_EQ(quads.size(), 5u) << "one quad per letter, alignment " << int(c.align);
    const Box b = Bounds(quads);
    // 40 * 0.35 gives 14 px, so left-aligned ink may begin anywhere from 86 to 114 for a rectangle
    // starting at 100.
    const float slack = line * 0.35f;  // side bearings, ascender above capitals, descender room
    if (c.h < 0) {
      EXPECT_NEAR(b.x0, rect.x, slack) << "left-aligned " << int(c.align);
    }
    if (c.h > 0) {
      EXPECT_NEAR(b.x1, rect.x + rect.w, slack) << "right-aligned " << int(c.align);
    }
    if (c.h == 0) {
      EXPECT_NEAR((b.x0 + b.x1) * 0.5f, rect.x + rect.w * 0.5f, 3.0f) << "centred " << int(c.align);
    }
    if (c.v > 0) {
      EXPECT_NEAR(b.y1, rect.y + rect.h, slack) << "upper " << int(c.align);
    }
    if (c.v < 0) {
      EXPECT_NEAR(b.y0, rect.y, slack) << "lower " << int(c.align);
    }
    if (c.v == 0) {
      // The middle of the rectangle is 200 + 150 = 350, and 40 * 0.15 allows 6 px either way,
      // because the ink of capitals need not be centred within the line height.
      EXPECT_NEAR((b.y0 + b.y1) * 0.5f, rect.y + rect.h * 0.5f, line * 0.15f)
          << "middle " << int(c.align);
    }
    // Tighter than the slack above on the outer side: ink starting at 90 would pass as
    // left-aligned but fails here, where 98 is the limit.
    EXPECT_TRUE(b.x0 >= rect.x - 2 && b.x1 <= rect.x + rect.w + 2 && b.y0 >= rect.y - 2 &&
                b.y1 <= rect.y + rect.h + 2)
        << "the text stays inside a rectangle it fits in, alignment " << int(c.align);
  }
}

TEST_F(GlyphLayout, LineBreaksStackLinesOneLineHeightApartAndFontSizeScalesTheText) {
  const ScreenRect rect{0.0f, 0.0f, 1000.0f, 1000.0f};
  std::vector<GlyphQuad> quads;
  atlas_.Layout("PRANK #3\nCOMPLETED", rect, 50.0f, TextAlign::MiddleCenter, quads);
  // The count also fixes the indices used below: quads follow the text, so 0 to 6 are the first
  // line and 7 is the 'C'.
  ASSERT_EQ(quads.size(), 16u) << "7 + 9 letters with ink; spaces and the break draw nothing";
  // 'P' opens the first line, 'C' the second: same cap height, one line height lower.
  EXPECT_NEAR(quads[0].y1 - quads[7].y1, 50.0f, 1.0f) << "the second line sits 50 px lower";
  const Box all = Bounds(quads);
  EXPECT_NEAR((all.y0 + all.y1) * 0.5f, 500.0f, 12.0f) << "two lines centred as a block";

  atlas_.Layout("PRANK", rect, 25.0f, TextAlign::MiddleCenter, quads);
  const float small = Bounds(quads).x1 - Bounds(quads).x0;
  atlas_.Layout("PRANK", rect, 50.0f, TextAlign::MiddleCenter, quads);
  const float big = Bounds(quads).x1 - Bounds(quads).x0;
  EXPECT_NEAR(big / small, 2.0f, 0.05f) << "twice the line height, twice as wide";
  // LineWidth is compared with the width of the ink, which can differ by the bearings at the two
  // ends; 50 * 0.3 allows 15 px.
  EXPECT_NEAR(atlas_.LineWidth("PRANK", 50.0f), big, 50.0f * 0.3f) << "line width matches";

  // The vector still holds the five quads of the last call, so this also shows that Layout clears
  // what it is given.
  atlas_.Layout("", rect, 50.0f, TextAlign::MiddleCenter, quads);
  EXPECT_TRUE(quads.empty()) << "no text, no quads";
}

TEST(GlyphAtlas, MissingFontIsOneLogLineAndNoText) {
  LogCapture log;
  GlyphAtlas atlas;
  atlas.Build("/nonexistent/DejaVuSans-Bold.ttf");
  EXPECT_FALSE(atlas.Ready()) << "no font, no atlas";
  // Stops the test unless there is exactly one line, which makes reading Lines()[0] below valid.
  ASSERT_EQ(log.Lines().size(), 1u) << "one line says why";
  EXPECT_EQ(log.Lines()[0].rfind("RENDER: ", 0), 0u) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("/nonexistent/DejaVuSans-Bold.ttf"), std::string::npos)
      << "it names the file";
  std::vector<GlyphQuad> quads;
  // Layout must be callable on an atlas that never loaded and leave the list empty.
  atlas.Layout("PRANK", {0, 0, 100, 100}, 20.0f, TextAlign::MiddleCenter, quads);
  EXPECT_TRUE(quads.empty()) << "and labels lay out nothing";
}

TEST(Utf8, DecodesMultiByteCharactersAndReplacesBrokenOnes) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codePoints;
  };
  // C3 A9 joins to 0xE9 (0x03 shifted up six bits, plus 0x29), and the four bytes from F0 make one
  // code point. C3 alone lacks its second byte and FF can start nothing, so each becomes 0xFFFD;
  // after FF the 'x' must survive.
  const Case cases[] = {{"A#", {'A', '#'}},
                        {"\xC3\xA9t\xC3\xA9", {0xE9, 't', 0xE9}},
                        {"\xF0\x9F\x98\x82", {0x1F602}},
                        {"\xC3", {0xFFFD}},
                        {"\xFFx", {0xFFFD, 'x'}}};
  for (const Case& c : cases) {
    std::vector<std::uint32_t> got;
    // The loop has no step of its own: NextCodePoint moves i forward by reference. It must use up
    // at least one byte even on broken input, or the loop would not end.
    for (std::size_t i = 0; i < c.text.size();) got.push_back(NextCodePoint(c.text, i));
    EXPECT_EQ(got, c.codePoints) << "decoding of a " << c.text.size() << "-byte text";
  }
}

}  // namespace
}  // namespace prank
