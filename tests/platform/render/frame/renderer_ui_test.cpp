// The interface part of a frame: labels, button looks, fill and corners, pictures, the order of
// canvases and widgets, and the layout on 9:16 and other window shapes (letterbox bars).
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/services/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"
#include "support/gl_target.h"

namespace prank::test {
namespace {

// Drives the renderer through small test scenes and judges the interface by the pixels read back.
// The tests change widget fields or objects and render again, since a change shows only in a later
// frame. RectOf gives a widget's rectangle relative to the game viewport, and the viewport's
// corner is added to reach frame pixels, whose rows count upward from the bottom. Two tests go
// another way: one compares counts of primitives, and the font test runs without the fixture on a
// context and renderer of its own.
class RendererUi : public RenderTest {};

// The bounds are strict on both sides, so white letters fail on green, and a darkened button fails
// once its red drops to 225.
bool IsButtonPink(Pixel p) {
  return p.r > 225 && p.g > 70 && p.g < 110 && p.b > 120 && p.b < 160;
}

// Pixels inside a rectangle of the game viewport (offset by the viewport's corner).
template <class Pred>
int CountIn(const Frame& f, const ScreenRect& r, Viewport vp, Pred pred) {
  int n = 0;
  // Leaves out a one-pixel border, where edges may be blended: a rectangle with y 10 and height 20
  // is read from row 11 to row 28. Nothing is clipped to the frame here, so callers must pass a
  // rectangle that lies inside it.
  for (int y = int(r.y) + 1; y < int(r.y + r.h) - 1; ++y)
    for (int x = int(r.x) + 1; x < int(r.x + r.w) - 1; ++x) n += pred(f.At(vp.x + x, vp.y + y));
  return n;
}

ScreenRect RectOf(const SceneObject& o, Viewport vp) {
  ScreenRect r;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a rectangle.
  EXPECT_TRUE(WidgetScreenRect(o, {float(vp.w), float(vp.h)}, r)) << o.Name() << " has a canvas";
  return r;
}

TEST_F(RendererUi, LabelsDrawLegibleTextOverTheirBackground) {
  TestScene t = BuildTestScene();
  const Viewport vp = LetterboxViewport(540, 960);
  const Frame f = RenderFrame(*t.scene);
  const ScreenRect title = RectOf(*t.title, vp);
  auto white = [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  const int ink = CountIn(f, title, vp, white);
  EXPECT_GT(ink, 1200) << "the title's white letters stand out of the blue background";
  EXPECT_LT(ink, int(title.w * title.h * 0.5f)) << "letters, not a filled box";
  // The object stays active and only its text goes. A count of zero also shows that nothing else
  // white lies in the rectangle, so the ink counted above came from the letters.
  t.title->GetComponent<TextLabel>()->text = "";
  EXPECT_EQ(CountIn(RenderFrame(*t.scene), title, vp, white), 0) << "no text, no white";

  // The button's label is drawn over the button, centred.
  const ScreenRect button = RectOf(*t.button, vp);
  // Counted in f, the frame rendered before the title was emptied.
  const int buttonInk = CountIn(f, button, vp, white);
  EXPECT_GT(buttonInk, 800) << "the button's label shows over the button";
  const ScreenRect leftThird{button.x, button.y, button.w / 3, button.h};
  const ScreenRect rightThird{button.x + button.w * 2 / 3, button.y, button.w / 3, button.h};
  const int left = CountIn(f, leftThird, vp, white), right = CountIn(f, rightThird, vp, white);
  // The tolerance grows with the ink: 400 and 300 pixels may differ by 245 and pass, while 700 and
  // 0 fail.
  EXPECT_NEAR(left, right, (left + right) * 0.35) << "centred: about as much ink on each side";
}

TEST_F(RendererUi, ButtonsLookPressedWhenDownAndDimmedWhenNotInteractable) {
  TestScene t = BuildTestScene();
  const Viewport vp = LetterboxViewport(540, 960);
  auto* button = t.button->GetComponent<ButtonWidget>();
  const ScreenRect r = RectOf(*t.button, vp);
  // A point near the left end at half height. It has to miss the label's letters, or the colour
  // comparisons below would read white.
  const int px = vp.x + int(r.x + r.w * 0.12f), py = vp.y + int(r.y + r.h * 0.5f);

  const Frame normal = RenderFrame(*t.scene);
  const Pixel normalPx = normal.At(px, py);
  ASSERT_TRUE(IsButtonPink(normalPx)) << "an idle button shows its own colour: " << normalPx.r
                                      << "," << normalPx.g << "," << normalPx.b;
  const int normalArea = CountPixels(normal, IsButtonPink).count;

  button->pressed = true;
  const Frame pressed = RenderFrame(*t.scene);
  const Pixel pressedPx = pressed.At(px, py);
  EXPECT_LT(ChannelSum(pressedPx), ChannelSum(normalPx) - 40) << "pressed is darker";
  // A total can fall while one channel rises, so the channels are also compared one by one.
  EXPECT_TRUE(pressedPx.r <= normalPx.r && pressedPx.g <= normalPx.g && pressedPx.b <= normalPx.b)
      << "every channel darker";
  int pressedArea = 0;
  for (int y = 0; y < pressed.h; ++y)
    for (int x = 0; x < pressed.w; ++x) {
      const Pixel p = pressed.At(x, y);
      // IsButtonPink would reject the darker shade, so this goes by how the channels relate: 200,
      // 75, 115 counts here although its red is too low there. White letters fail because their
      // red does not exceed their green.
      pressedArea += p.r > 150 && p.r > p.g + 60 && p.b > p.g + 20 && p.b < p.r;
    }
  // Area follows the square of the scale: a button drawn at 0.95 of its width and height covers
  // about 0.90 of the area, between the two bounds.
  EXPECT_LT(pressedArea, normalArea * 0.95) << "and slightly smaller";
  EXPECT_GT(pressedArea, normalArea * 0.75) << "only slightly";

  // Released first, so that the next frame shows the effect of interactable alone.
  button->pressed = false;
  button->interactable = false;
  const Pixel dimPx = RenderFrame(*t.scene).At(px, py);
  // The gap between the strongest and weakest channel, 0 for any grey. A pink of 240, 90, 140 has
  // 150, so its dimmed form must come below 110.
  auto spread = [](Pixel p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
  EXPECT_LT(spread(dimPx), spread(normalPx) - 40) << "not interactable: the colour is dimmed";
  EXPECT_FALSE(IsButtonPink(dimPx)) << "and no longer looks like the live button";
}

TEST_F(RendererUi, ImagesFillFromTheLeftRoundTheirCornersAndShowPictures) {
  TestScene t = BuildTestScene();
  const Viewport vp = LetterboxViewport(540, 960);
  // Without the label, no white letters can cover the points probed below.
  t.buttonLabel->SetActive(false);
  auto* image = t.button->GetComponent<ImageWidget>();
  const ScreenRect r = RectOf(*t.button, vp);
  auto at = [&](const Frame& f, float fx, float fy) {
    return f.At(vp.x + int(r.x + r.w * fx), vp.y + int(r.y + r.h * fy));
  };
  image->fillAmount = 0.5f;
  const Frame half = RenderFrame(*t.scene);
  EXPECT_TRUE(IsButtonPink(at(half, 0.25f, 0.5f))) << "the left half is filled";
  EXPECT_FALSE(IsButtonPink(at(half, 0.75f, 0.5f))) << "the right half is empty";
  image->fillAmount = 0.0f;
  EXPECT_EQ(CountPixels(RenderFrame(*t.scene), IsButtonPink).count, 0) << "fill 0 draws nothing";

  image->fillAmount = 1.0f;
  const Frame rounded = RenderFrame(*t.scene);
  // The point lies just inside the rectangle's lower left corner. The next check reads the same
  // row at mid-width, so a miss here means a cut corner and not a missing row.
  EXPECT_FALSE(IsButtonPink(at(rounded, 0.01f, 0.03f))) << "a rounded corner is cut off";
  EXPECT_TRUE(IsButtonPink(at(rounded, 0.5f, 0.03f))) << "the edge between corners is kept";
  image->cornerRadius = 0.0f;
  EXPECT_TRUE(IsButtonPink(at(RenderFrame(*t.scene), 0.01f, 0.03f))) << "square corners are full";

  image->picture.name = "overheat";
  // White has no spread between its channels. Had the pink stayed, a plain fill without any
  // picture would pass the count of coloured pixels below.
  image->color = {1, 1, 1, 1};
  const Frame picture = RenderFrame(*t.scene);
  // The square is as wide as the rectangle is high: in one of 260 by 80 it starts 90 pixels in and
  // is 80 wide.
  const ScreenRect square{r.x + (r.w - r.h) / 2, r.y, r.h, r.h};
  const int coloured = CountIn(picture, square, vp, [](Pixel p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80 && !IsFloorGreen(p);
  });
  EXPECT_GT(coloured, int(r.h * r.h * 0.25f)) << "the picture fills a square in the middle";
  EXPECT_TRUE(IsFloorGreen(at(picture, 0.05f, 0.5f))) << "beside the square the scene shows";
}

TEST_F(RendererUi, AVeilOverTheWholeScreenShadesItAsASmallerOneShadesItsInside) {
  // A square-cornered image over the whole view is drawn as one colour; one that stops short of
  // the top edge works out each pixel's distance to its edges. Below that edge both are alike.
  TestScene t = BuildTestScene();
  SceneObject& veil = Widget(*t.scene, "Veil", t.interface, 0.0f, 0.0f, 1080.0f, 1920.0f);
  // Translucent, so each result depends on the scene beneath as well as on the veil's own colour.
  veil.AddComponent<ImageWidget>().color = {0.2f, 0.1f, 0.3f, 0.55f};
  const Frame whole = RenderFrame(*t.scene);
  // At 540 by 960 a canvas unit is half a pixel, so 40 units bare the top 20 rows, while the
  // bottom of the screen stays covered.
  veil.SetLocalPosition({0.0f, -40.0f, 0.0f});
  const Frame shorter = RenderFrame(*t.scene);
  const int below = whole.h - 40;  // rows at least 20 pixels below the shorter veil's top
  // Rows are stored from the bottom up at four bytes a pixel, so the first 920 * 540 * 4 = 1987200
  // bytes are the part below the edge.
  std::vector<std::uint8_t> a(whole.rgba.begin(), whole.rgba.begin() + below * whole.w * 4);
  std::vector<std::uint8_t> b(shorter.rgba.begin(), shorter.rgba.begin() + below * whole.w * 4);
  EXPECT_EQ(PixelsApart(a, b), 0) << "the veil's colour over the scene, pixel for pixel";
  // The equality above would also hold if neither frame showed a veil. Comparing with a bare frame
  // rules that out.
  veil.SetActive(false);
  const Frame bare = RenderFrame(*t.scene);
  std::vector<std::uint8_t> c(bare.rgba.begin(), bare.rgba.begin() + below * whole.w * 4);
  EXPECT_GT(PixelsApart(a, c), below * whole.w * 9 / 10) << "the veil darkens the whole screen";
}

TEST_F(RendererUi, CanvasesDrawBySortOrderAndChildrenOverParents) {
  TestScene t = BuildTestScene();
  const Viewport vp = LetterboxViewport(540, 960);
  auto panel = [&](const char* name, SceneObject* parent, Rgba c) -> SceneObject& {
    SceneObject& o = t.scene->CreateObject(name, parent);
    auto& rect = o.AddComponent<UiRect>();
    rect.width = 400;
    rect.height = 400;
    o.AddComponent<ImageWidget>().color = c;
    return o;
  };
  // Made first but sorted last: the top canvas.
  SceneObject& top = t.scene->CreateObject("Top");
  top.AddComponent<UiCanvas>().sortOrder = 5;
  // In canvas units from the centre, Red spans x from -300 to 100 and White from -200 to 200. The
  // probe at -20 therefore lies in both, and the one at 150 lies in White but outside Red.
  panel("Red", &top, {1, 0, 0, 1}).SetLocalPosition({-100, 0, 0});
  SceneObject& low = t.scene->CreateObject("Low");
  low.AddComponent<UiCanvas>().sortOrder = 2;
  SceneObject& parent = panel("Blue", &low, {0, 0, 1, 1});
  panel("White", &parent, {1, 1, 1, 1}).SetLocalPosition({0, 0, 0});
  SceneObject& hidden = panel("Black", &parent, {0, 0, 0, 1});

  // Black has White's place and size and is made after it, so drawing it on top would turn the
  // child probe black.
  hidden.SetActive(false);
  const Frame f = RenderFrame(*t.scene);
  const Vec2 c{vp.w * 0.5f, vp.h * 0.5f};
  // Pixels per canvas unit, here 0.5: the probe at 150 units falls 75 pixels right of the centre,
  // at column 345.
  const float unit = CanvasScale({float(vp.w), float(vp.h)});
  const Pixel overlap = f.At(int(c.x - 20 * unit), int(c.y));  // where red and white overlap
  EXPECT_TRUE(overlap.r > 240 && overlap.g < 20) << "the higher sort order draws on top";
  const Pixel child = f.At(int(c.x + 150 * unit), int(c.y));
  EXPECT_TRUE(child.r > 240 && child.g > 240 && child.b > 240)
      << "a child draws over its parent; an inactive sibling draws nothing";
  low.SetActive(false);
  const Pixel gone = RenderFrame(*t.scene).At(int(c.x + 150 * unit), int(c.y));
  EXPECT_FALSE(gone.r > 240 && gone.g > 240 && gone.b > 240) << "an inactive canvas is not drawn";
}

TEST_F(RendererUi, InterfaceKeepsItsShapeWithLetterboxBarsOnOtherWindows) {
  struct Case {
    int w, h;
    const char* shape;
  };
  const Case cases[] = {
      {540, 960, "9:16"}, {720, 960, "3:4"}, {540, 1200, "taller"}, {960, 540, "landscape"}};
  for (const Case& c : cases) {
    Resize(c.w, c.h);
    // A skip raised inside Resize returns only from Resize, so the test has to leave by itself.
    if (IsSkipped()) return;
    TestScene t = BuildTestScene();
    const Frame f = RenderFrame(*t.scene);
    const Viewport vp = LetterboxViewport(c.w, c.h);
    // The tolerance allows for whole pixels: a 960 by 540 window would need a viewport 303.75
    // pixels wide.
    EXPECT_NEAR(float(vp.w) / float(vp.h), 9.0f / 16.0f, 0.01f) << c.shape;
    auto black = [](Pixel p) { return p.r < 5 && p.g < 5 && p.b < 5; };
    // The probes are the first columns outside the viewport on either side. The 9:16 window has no
    // bars and passes through neither branch.
    if (vp.x > 0) {
      EXPECT_TRUE(black(f.At(vp.x - 1, c.h / 2))) << c.shape << ": bar on the left";
      EXPECT_TRUE(black(f.At(vp.x + vp.w, c.h / 2))) << c.shape << ": bar on the right";
    }
    if (vp.y > 0) {
      EXPECT_TRUE(black(f.At(c.w / 2, vp.y - 1))) << c.shape << ": bar below";
      EXPECT_TRUE(black(f.At(c.w / 2, vp.y + vp.h))) << c.shape << ": bar above";
    }
    EXPECT_FALSE(black(f.At(vp.x + 1, vp.y + vp.h - 2))) << c.shape << ": game up to its corner";
    EXPECT_GT(f.At(vp.x + vp.w / 2, vp.y + vp.h - 5).b, 200) << c.shape << ": blue at the top";
    const ScreenRect r = RectOf(*t.button, vp);
    // Compared as a share of the viewport, since pixel sizes differ: 520 of 1080 units is 260
    // pixels in a viewport 540 wide, but about 146 in one 304 wide.
    EXPECT_NEAR(r.w / vp.w, 520.0f / 1080.0f, 0.01f) << c.shape << ": the button keeps its size";
    const Pixel b = f.At(vp.x + int(r.x + r.w * 0.1f), vp.y + int(r.y + r.h * 0.5f));
    EXPECT_TRUE(IsButtonPink(b)) << c.shape << ": the button sits where its layout puts it";
  }
}

// Primitives the GL was given for one frame.
GLuint PrimitivesOf(const std::function<void()>& render) {
  GLuint query = 0;
  glGenQueries(1, &query);
  // Only one query of this kind can be active at a time, so render must not begin another. Reading
  // the result below waits until the GL has finished counting.
  glBeginQuery(GL_PRIMITIVES_GENERATED, query);
  render();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  GLuint n = 0;
  glGetQueryObjectuiv(query, GL_QUERY_RESULT, &n);
  glDeleteQueries(1, &query);
  return n;
}

TEST_F(RendererUi, WidgetsWhollyOffTheScreenAreNotDrawnAndLabelsAcrossItsEdgeStillShow) {
  TestScene t = BuildTestScene();
  const Viewport vp = LetterboxViewport(540, 960);
  t.button->SetActive(false);
  const GLuint without = PrimitivesOf([&] { RenderFrame(*t.scene); });
  t.button->SetActive(true);
  const GLuint shown = PrimitivesOf([&] { RenderFrame(*t.scene); });
  // Shows that the count reacts to the button. If it did not, the equalities in the loop would
  // prove nothing.
  ASSERT_GT(shown, without) << "the button on the screen is drawn: its quad and its letters";
  // The canvas reaches 540 units sideways from its centre. The button is 520 wide, so at 1400 its
  // near edge is still at 1140.
  for (const Vec3 away : {Vec3{0, 2200, 0}, Vec3{0, -2200, 0}, Vec3{1400, 0, 0}}) {
    t.button->SetLocalPosition(away);
    EXPECT_EQ(PrimitivesOf([&] { RenderFrame(*t.scene); }), without)
        << "a button slid to " << away.x << "," << away.y
        << " covers no pixel, and neither it nor its label is drawn";
  }

  // The title's middle on the left edge: the letters on the screen are still drawn.
  t.title->SetLocalPosition({-540.0f, 800.0f, 0.0f});
  const Frame f = RenderFrame(*t.scene);
  const ScreenRect title = RectOf(*t.title, vp);
  // The title's x is negative here, so the visible part starts at 0 and is x + w wide: -200 and
  // 400 leave 200. This keeps CountIn from reading columns left of the frame.
  const ScreenRect onScreen{0.0f, title.y, title.x + title.w, title.h};
  auto white = [](Pixel p) { return p.r > 230 && p.g > 230 && p.b > 230; };
  EXPECT_GT(CountIn(f, onScreen, vp, white), 400) << "the right half of the title shows";
}

TEST(RendererFonts, MissingTextFontIsReportedAndTheRestStillDraws) {
  std::string error;
  auto context = OffscreenContext::Create(270, 480, error);
  if (!context) GTEST_SKIP() << "no OpenGL 3.3 context for offscreen rendering: " << error;
  // Must exist before the renderer, which reports the font while it is being constructed.
  LogCapture log;
  Renderer renderer(AtlasSources{"/nonexistent/DejaVuSans-Bold.ttf", "", "", ""});
  EXPECT_TRUE(log.Contains(
      "RENDER: interface font /nonexistent/DejaVuSans-Bold.ttf unreadable; labels are not drawn "
      "(install fonts-dejavu-core)"))
      << "one line names the font";
  TestScene t = BuildTestScene();
  renderer.Render(*t.scene, LetterboxViewport(270, 480));
  Frame f;
  f.w = 270;
  f.h = 480;
  context->ReadPixels(f.rgba);
  EXPECT_GT(CountPixels(f, IsButtonPink).count, 1000) << "the button is still drawn";
  EXPECT_GT(CountPixels(f, IsFloorGreen).count, 10000) << "and the scene";
}

}  // namespace
}  // namespace prank::test
