// The 3D part of a frame, rendered offscreen: background gradient, floor, the box at +x on the
// right, face culling, the translucent view fan, re-uploads, shadows, sprites and allocations.
#include "platform/render/frame/renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "platform/render/frame/primitive_meshes.h"
#include "platform/render/text/emoji_atlas.h"
#include "platform/render/view/mesh_view.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "render_fixture.h"
#include "support/counting_allocator.h"

namespace prank::test {
namespace {

class RendererScene : public RenderTest {};

// Pixels that changed between two frames of the same scene.
struct Change {
  PixelCount where;
  double meanDr = 0, meanDg = 0, meanDb = 0;  // after minus before
};
Change Diff(const Frame& before, const Frame& after, int threshold = 12) {
  Change c;
  for (int y = 0; y < before.h; ++y) {
    for (int x = 0; x < before.w; ++x) {
      const Pixel a = before.At(x, y), b = after.At(x, y);
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < threshold) continue;
      ++c.where.count;
      c.where.meanX += x;
      c.where.meanY += y;
      c.meanDr += b.r - a.r;
      c.meanDg += b.g - a.g;
      c.meanDb += b.b - a.b;
    }
  }
  if (c.where.count) {
    const double n = c.where.count;
    c.where.meanX /= n;
    c.where.meanY /= n;
    c.meanDr /= n;
    c.meanDg /= n;
    c.meanDb /= n;
  }
  return c;
}

TEST_F(RendererScene, BackgroundGradientRunsFromTheFirstColourAtTheBottomToTheSecondAtTheTop) {
  TestScene t = BuildTestScene();
  t.scene->SetMainCamera(nullptr);  // nothing in front of the background
  t.interface->SetActive(false);
  const Frame f = RenderFrame(*t.scene);
  for (float fx : {0.1f, 0.5f, 0.9f}) {
    const Pixel bottom = f.AtFraction(fx, 0.1f);
    const Pixel top = f.AtFraction(fx, 0.9f);
    const Pixel middle = f.AtFraction(fx, 0.5f);
    EXPECT_TRUE(bottom.r > 240 && bottom.b < 15 && bottom.g < 15)
        << "lower quarter is the first colour (red) at x " << fx << ": " << bottom.r << ","
        << bottom.g << "," << bottom.b;
    EXPECT_TRUE(top.b > 240 && top.r < 15 && top.g < 15)
        << "upper quarter is the second colour (blue) at x " << fx << ": " << top.r << "," << top.g
        << "," << top.b;
    EXPECT_TRUE(std::abs(middle.r - 128) < 20 && std::abs(middle.b - 128) < 20)
        << "halfway up is purple, an even blend: " << middle.r << "," << middle.g << ","
        << middle.b;
  }
  const Pixel lowerBlend = f.AtFraction(0.5f, 0.375f);
  EXPECT_TRUE(lowerBlend.r > lowerBlend.b + 40)
      << "three eighths up is still mostly red (bilinear, not a hard step): " << lowerBlend.r << ","
      << lowerBlend.b;

  // New pixels with Apply are uploaded again.
  t.gradient->SetPixel(0, 1, {0, 1, 0, 1});
  t.gradient->Apply();
  const Pixel top = RenderFrame(*t.scene).AtFraction(0.5f, 0.9f);
  EXPECT_TRUE(top.g > 240 && top.b < 15)
      << "the top turns green after Apply: " << top.r << "," << top.g << "," << top.b;
}

TEST_F(RendererScene, ColumnTexturesOfAnyHeightBlendAsTheTextureSamplesThem) {
  TestScene t = BuildTestScene();
  t.scene->SetMainCamera(nullptr);  // nothing in front of the background
  t.interface->SetActive(false);
  // One texel (flat), two (the sky), several, the most drawn as bands, and one more than that
  // (sampled as a texture): every row of the frame shows what sampling the texture gives.
  for (const int texels : {1, 2, 5, 16, 17}) {
    PixelTexture column(1, texels);
    for (int j = 0; j < texels; ++j) {
      column.SetPixel(0, j,
                      {static_cast<float>(j * 53 % 256) / 255.0f,
                       static_cast<float>((j * 97 + 40) % 256) / 255.0f,
                       static_cast<float>((j * 31 + 200) % 256) / 255.0f, 1.0f});
    }
    column.Apply();
    *t.gradient = column;
    t.gradient->Apply();
    const Frame f = RenderFrame(*t.scene);
    int worst = 0, worstRow = -1;
    for (int y = 0; y < f.h; ++y) {
      const Rgba want = t.gradient->Sample(0.5f, (static_cast<float>(y) + 0.5f) / f.h);
      const Pixel got = f.At(f.w / 2, y);
      const int off = std::max({std::abs(got.r - static_cast<int>(std::lround(want.r * 255))),
                                std::abs(got.g - static_cast<int>(std::lround(want.g * 255))),
                                std::abs(got.b - static_cast<int>(std::lround(want.b * 255)))});
      if (off > worst) worst = off, worstRow = y;
    }
    EXPECT_LE(worst, 2) << texels << " texels: row " << worstRow << " of " << f.h << " is " << worst
                        << " levels off the sampled texture";
  }
}

TEST_F(RendererScene, FloorFillsTheViewAndTheBoxAtPlusXIsOnTheRight) {
  TestScene t = BuildTestScene();
  const Frame f = RenderFrame(*t.scene);
  EXPECT_TRUE(IsFloorGreen(f.AtFraction(0.5f, 0.35f))) << "the floor is in front of the camera";
  EXPECT_TRUE(IsFloorGreen(f.AtFraction(0.5f, 0.6f))) << "the floor reaches up the screen";
  const Pixel sky = f.AtFraction(0.5f, 0.95f);
  EXPECT_GT(sky.b, 200) << "beyond the floor's far edge the blue top of the background shows";

  const PixelCount box = CountPixels(f, IsBoxPurple);
  EXPECT_GT(box.count, 1500) << "the box is in view";
  EXPECT_GT(box.meanX, f.w * 0.6) << "an object at +x is drawn right of the centre";
  const PixelCount leftBox = CountPixels(f, [&](Pixel p) { return IsBoxPurple(p); });
  int leftHalf = 0;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w / 2; ++x) leftHalf += IsBoxPurple(f.At(x, y)) ? 1 : 0;
  EXPECT_EQ(leftHalf, 0) << "nothing of the box is mirrored onto the left (" << leftBox.count
                         << " box pixels in all)";

  // Turning the camera to yaw 90 (looking along +x) puts the box in the middle of the view.
  t.camera->SetPosition({-6.0f, 6.0f, 1.0f});
  t.camera->SetEulerAngles({35.0f, 90.0f, 0.0f});
  const PixelCount ahead = CountPixels(RenderFrame(*t.scene), IsBoxPurple);
  EXPECT_GT(ahead.count, 500) << "the box is ahead of a camera at yaw 90";
  EXPECT_NEAR(ahead.meanX, f.w * 0.5, f.w * 0.12) << "and centred across the view";
}

namespace {

// The box's own triangles as a model mesh.
std::shared_ptr<ModelMesh> BoxAsModel() {
  auto mesh = std::make_shared<ModelMesh>();
  for (const MeshVertex& v : BuildPrimitive(Primitive::Box)) {
    mesh->positions.push_back({v.position.x, v.position.y, v.position.z});
    mesh->normals.push_back({v.normal.x, v.normal.y, v.normal.z});
  }
  mesh->boundsMin = {-0.5f, -0.5f, -0.5f};
  mesh->boundsMax = {0.5f, 0.5f, 0.5f};
  return mesh;
}

bool SamePixel(Pixel a, Pixel b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The pixels where two frames differ.
PixelCount Differing(const Frame& a, const Frame& b) {
  PixelCount c;
  for (int y = 0; y < a.h; ++y) {
    for (int x = 0; x < a.w; ++x) {
      if (SamePixel(a.At(x, y), b.At(x, y))) continue;
      ++c.count;
      c.meanX += x;
      c.meanY += y;
    }
  }
  if (c.count > 0) {
    c.meanX /= c.count;
    c.meanY /= c.count;
  }
  return c;
}

}  // namespace

// A model's mesh is drawn through the same path as the primitives: the box's own triangles given
// as a model mesh cover the same pixels, wherever the object moves.
TEST_F(RendererScene, AModelMeshDrawsLikeThePrimitiveItCopies) {
  TestScene t = BuildTestScene();
  auto* view = t.box->GetComponent<MeshView>();
  view->castShadow = false;  // a model casts no blob shadow
  t.box->SetActive(false);
  const Frame empty = RenderFrame(*t.scene);
  t.box->SetActive(true);
  const PixelCount primitive = Differing(empty, RenderFrame(*t.scene));
  ASSERT_GT(primitive.count, 1500) << "the box is in view";
  view->primitive = Primitive::None;
  view->modelMesh = BoxAsModel();
  const Frame modelFrame = RenderFrame(*t.scene);
  const PixelCount model = Differing(empty, modelFrame);
  EXPECT_NEAR(model.count, primitive.count, primitive.count * 0.02) << "the same pixels";
  EXPECT_NEAR(model.meanX, primitive.meanX, 1.0) << "in the same place";
  EXPECT_NEAR(model.meanY, primitive.meanY, 1.0) << "in the same place";
  t.box->SetPosition(t.box->Position() + Vec3{-1.0f, 0.0f, 0.0f});
  const PixelCount moved = Differing(empty, RenderFrame(*t.scene));
  EXPECT_LT(moved.meanX, model.meanX - 5.0) << "it follows its object";
}

// Models (the characters and props) get a soft rim: each face is the primitive's colour
// lightened, the more the further it turns from the eye; the room's primitives keep theirs.
TEST_F(RendererScene, AModelsFacesTurnedFromTheEyeAreLightenedAndPrimitivesAreNot) {
  TestScene t = BuildTestScene();
  auto* view = t.box->GetComponent<MeshView>();
  view->castShadow = false;
  const Frame primitive = RenderFrame(*t.scene);
  view->primitive = Primitive::None;
  view->modelMesh = BoxAsModel();
  const Frame model = RenderFrame(*t.scene);
  // The camera sees the box's top, its front (facing the eye most) and its left side (turned
  // furthest away). Each face is one colour: how much lighter each one is drawn.
  struct Face {
    Pixel colour;
    int pixels = 0;
    int lighter = 0;  // channel sum, model minus primitive
    bool darker = false;
  };
  std::vector<Face> faces;
  int outsideChanged = 0;
  for (int y = 0; y < primitive.h; ++y) {
    for (int x = 0; x < primitive.w; ++x) {
      const Pixel a = primitive.At(x, y);
      const Pixel b = model.At(x, y);
      if (!IsBoxPurple(a)) {
        if (!SamePixel(a, b)) ++outsideChanged;
        continue;
      }
      auto face = std::find_if(faces.begin(), faces.end(),
                               [&](const Face& f) { return SamePixel(f.colour, a); });
      if (face == faces.end()) face = faces.insert(faces.end(), Face{a});
      ++face->pixels;
      face->lighter = std::max(face->lighter, ChannelSum(b) - ChannelSum(a));
      face->darker = face->darker || b.r < a.r || b.g < a.g || b.b < a.b;
    }
  }
  EXPECT_EQ(outsideChanged, 0) << "the floor and the background are primitives: no rim";
  std::erase_if(faces, [](const Face& f) { return f.pixels < 100; });
  ASSERT_EQ(faces.size(), 3u) << "the box's top, front and side";
  int least = 1 << 30, most = 0;
  for (const Face& f : faces) {
    EXPECT_FALSE(f.darker) << "the rim only lightens";
    least = std::min(least, f.lighter);
    most = std::max(most, f.lighter);
  }
  EXPECT_GT(most, 60) << "the side turned from the eye is clearly lighter";
  EXPECT_LT(least * 4, most) << "the face toward the eye is lightened far less";
}

TEST_F(RendererScene, ShapesOfOneKindDrawnTogetherKeepEachTheirOwnPlaceAndColour) {
  TestScene t = BuildTestScene();
  t.box->SetActive(false);
  t.cone->SetActive(false);
  t.interface->SetActive(false);
  t.floor->GetComponent<MeshView>()->material->color = {0, 0, 0, 1};
  t.camera->SetPosition({0.0f, 12.0f, 0.0f});
  t.camera->SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down, +x to the right
  // A row of flat-coloured shapes, kinds mixed so each kind's instances are not neighbours.
  struct Case {
    Primitive shape;
    Rgba colour;
  };
  const Case row[] = {
      {Primitive::Box, {0.9f, 0.1f, 0.1f, 1}},      {Primitive::Sphere, {0.1f, 0.9f, 0.1f, 1}},
      {Primitive::Box, {0.1f, 0.1f, 0.9f, 1}},      {Primitive::Cylinder, {0.9f, 0.9f, 0.1f, 1}},
      {Primitive::Sphere, {0.9f, 0.1f, 0.9f, 1}},   {Primitive::Box, {0.1f, 0.9f, 0.9f, 1}},
      {Primitive::Cylinder, {0.6f, 0.3f, 0.1f, 1}},
  };
  const int n = static_cast<int>(std::size(row));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = t.scene->CreateObject("Shape");
    o.SetPosition({(static_cast<float>(i) - (n - 1) * 0.5f) * 1.0f, 0.5f, 0.0f});
    o.SetLocalScale({0.6f, 1.0f, 0.6f});
    auto& view = o.AddComponent<MeshView>();
    view.primitive = row[i].shape;
    view.material->color = row[i].colour;
    view.material->unlit = true;
  }
  const Frame f = RenderFrame(*t.scene);
  // Where each shape's middle lands: a lens of 60 degrees, the tops about 11 units away.
  const double halfWidth = 11.0 * std::tan(30.0 * 3.14159265358979 / 180.0) * f.w / f.h;
  for (int i = 0; i < n; ++i) {
    const double x = (i - (n - 1) * 0.5) * 1.0;
    const int px = static_cast<int>(std::lround((0.5 + 0.5 * x / halfWidth) * f.w));
    const Pixel p = f.At(px, f.h / 2);
    const Rgba c = row[i].colour;
    const int off = std::max({std::abs(p.r - static_cast<int>(std::lround(c.r * 255))),
                              std::abs(p.g - static_cast<int>(std::lround(c.g * 255))),
                              std::abs(p.b - static_cast<int>(std::lround(c.b * 255)))});
    EXPECT_LE(off, 2) << "shape " << i << " shows its own colour at x " << px << ": " << p.r << ","
                      << p.g << "," << p.b;
  }
}

// Where two solids of different shapes meet at the same depth, the one later in the scene wins,
// as it would if every object were drawn on its own in scene order, also when objects of one
// shape are drawn together.
TEST_F(RendererScene, AtEqualDepthTheLaterSolidInTheSceneWinsWhateverItsShape) {
  struct Case {
    const char* name;
    bool boxFirst;
    bool planeWins;
  };
  const Case cases[] = {{"plane, then box", false, false}, {"box, then plane", true, true}};
  for (const Case& c : cases) {
    TestScene t = BuildTestScene();
    t.box->SetActive(false);
    t.cone->SetActive(false);
    t.interface->SetActive(false);
    t.floor->SetActive(false);
    t.camera->SetPosition({0.0f, 12.0f, 0.0f});
    t.camera->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto add = [&](Primitive shape, Rgba colour, Vec3 at, Vec3 scale) {
      SceneObject& o = t.scene->CreateObject("Shape");
      o.SetPosition(at);
      o.SetLocalScale(scale);
      auto& view = o.AddComponent<MeshView>();
      view.primitive = shape;
      view.material->color = colour;
      view.material->unlit = true;
    };
    const Rgba red{0.9f, 0.1f, 0.1f, 1}, blue{0.1f, 0.1f, 0.9f, 1};
    // A box whose top is the plane exactly: the same four corners at y = 0, split alike.
    auto box = [&] { add(Primitive::Box, blue, {0, -1.0f, 0}, {4.0f, 2.0f, 4.0f}); };
    auto plane = [&] { add(Primitive::Plane, red, {0, 0, 0}, {4.0f, 1.0f, 4.0f}); };
    if (c.boxFirst) {
      box();
      plane();
    } else {
      plane();
      box();
    }
    // A second box drawn after both, away from them: shapes of one kind still share a draw.
    add(Primitive::Box, {0.1f, 0.9f, 0.1f, 1}, {4.0f, -1.0f, 0}, {1.0f, 2.0f, 1.0f});
    const Frame f = RenderFrame(*t.scene);
    const Pixel p = f.AtFraction(0.5f, 0.5f);
    if (c.planeWins) {
      EXPECT_TRUE(p.r > 200 && p.b < 60)
          << c.name << ": the plane drawn later shows, got " << p.r << "," << p.g << "," << p.b;
    } else {
      EXPECT_TRUE(p.b > 200 && p.r < 60)
          << c.name << ": the box drawn later shows, got " << p.r << "," << p.g << "," << p.b;
    }
    const PixelCount green =
        CountPixels(f, [](Pixel q) { return q.g > 200 && q.r < 60 && q.b < 60; });
    EXPECT_GT(green.count, 200) << c.name << ": the box beside them is drawn too";
  }
}

TEST_F(RendererScene, BackFacesAreCulledSoACameraInsideABoxSeesOut) {
  TestScene t = BuildTestScene();
  t.box->SetPosition({0.0f, 2.0f, 0.0f});
  t.box->SetLocalScale({3.0f, 3.0f, 3.0f});
  t.camera->SetPosition({0.0f, 2.0f, 0.0f});
  t.camera->SetEulerAngles({30.0f, 0.0f, 0.0f});
  const Frame inside = RenderFrame(*t.scene);
  EXPECT_EQ(CountPixels(inside, IsBoxPurple).count, 0)
      << "from inside, the box's faces all face away and are not drawn";
  EXPECT_GT(CountPixels(inside, IsFloorGreen).count, 1000) << "the floor shows through";

  t.camera->SetPosition({0.0f, 3.0f, -6.0f});
  const Frame outside = RenderFrame(*t.scene);
  EXPECT_GT(CountPixels(outside, IsBoxPurple).count, 5000) << "from outside the box is solid";
  // Lit, flat-shaded: the top face (towards the light) is brighter than the front face.
  const PixelCount all = CountPixels(outside, IsBoxPurple);
  int brightest = 0, darkest = 255 * 3;
  for (int y = 0; y < outside.h; ++y) {
    for (int x = 0; x < outside.w; ++x) {
      const Pixel p = outside.At(x, y);
      if (!IsBoxPurple(p)) continue;
      brightest = std::max(brightest, ChannelSum(p));
      darkest = std::min(darkest, ChannelSum(p));
    }
  }
  EXPECT_GT(brightest - darkest, 40)
      << "faces turned differently are shaded differently (" << all.count << " pixels)";
}

TEST_F(RendererScene, ViewFanTintsTheFloorWarmFromBothSides) {
  TestScene t = BuildTestScene();
  const Frame with = RenderFrame(*t.scene);
  t.cone->SetActive(false);
  const Frame without = RenderFrame(*t.scene);
  const Change c = Diff(without, with);
  EXPECT_GT(c.where.count, 3000) << "the fan covers a good part of the floor";
  EXPECT_LT(c.where.meanX, with.w * 0.5) << "the fan lies left of the centre, where it was put";
  EXPECT_GT(c.meanDr, 40) << "the tint adds red: it reads as warm over the green floor";
  EXPECT_LT(c.meanDb, 10) << "and adds no blue";
  EXPECT_TRUE(IsFloorGreen(with.AtFraction(0.5f, 0.35f))) << "the floor outside the fan is kept";

  // The same fan wound the other way is still drawn (both faces).
  t.cone->SetActive(true);
  std::vector<int> tris = t.fan->Triangles();
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) std::swap(tris[i + 1], tris[i + 2]);
  t.fan->SetTriangles(tris);
  const Change flipped = Diff(without, RenderFrame(*t.scene));
  EXPECT_NEAR(flipped.where.count, c.where.count, c.where.count * 0.05)
      << "a fan seen from its back is drawn just the same";
}

TEST_F(RendererScene, DynamicMeshIsUploadedAgainWhenItChanges) {
  TestScene t = BuildTestScene();
  t.cone->SetActive(false);
  const Frame without = RenderFrame(*t.scene);
  t.cone->SetActive(true);
  const Change first = Diff(without, RenderFrame(*t.scene));
  // Refill the same mesh object: a wider fan turned toward +x.
  FillFan(*t.fan, 40.0f, 120.0f, 3.5f, 40);
  const Change second = Diff(without, RenderFrame(*t.scene));
  EXPECT_GT(second.where.meanX, first.where.meanX + 40) << "the drawn fan follows the new mesh";
  EXPECT_GT(second.where.count, first.where.count) << "and grew with it (more vertices)";
  t.fan->Clear();
  EXPECT_EQ(Diff(without, RenderFrame(*t.scene)).where.count, 0) << "an emptied mesh shows nothing";
}

TEST_F(RendererScene, TranslucentMaterialsBlendAndPulseBreathesWithTheClock) {
  TestScene t = BuildTestScene();
  SceneObject& glow = t.scene->CreateObject("Glow");
  glow.SetPosition(t.box->Position() + Vec3{0.0f, 0.0f, -1.2f});  // in front of the box
  glow.SetLocalScale({1.6f, 1.6f, 0.2f});
  auto& view = glow.AddComponent<MeshView>();
  view.primitive = Primitive::Box;
  view.material->color = {1.0f, 1.0f, 0.2f, 0.5f};
  view.material->translucent = true;
  view.material->unlit = true;
  const Frame f = RenderFrame(*t.scene);
  glow.SetActive(false);
  const Frame plain = RenderFrame(*t.scene);
  glow.SetActive(true);
  const Change c = Diff(plain, f);
  ASSERT_GT(c.where.count, 500) << "the glow box is drawn";
  EXPECT_GT(CountPixels(f, IsBoxPurple).count, 0) << "parts of the box beside the glow remain";
  const int cx = static_cast<int>(c.where.meanX), cy = static_cast<int>(c.where.meanY);
  const Pixel mixed = f.At(cx, cy), under = plain.At(cx, cy);
  EXPECT_GT(mixed.r, under.r + 30) << "half of the yellow is added";
  EXPECT_GT(mixed.b, 40) << "and half of what is behind still shows";

  view.material->pulse = true;
  std::vector<int> sums;
  for (int i = 0; i < 4; ++i) {
    t.scene->RunFrame(0.45f);
    const Pixel p = RenderFrame(*t.scene).At(cx, cy);
    sums.push_back(ChannelSum(p));
  }
  const auto [lo, hi] = std::minmax_element(sums.begin(), sums.end());
  EXPECT_GT(*hi - *lo, 25) << "a pulsing material changes over time";
}

TEST_F(RendererScene, CastShadowDarkensTheFloorUnderTheObject) {
  TestScene t = BuildTestScene();
  SceneObject& ball = t.scene->CreateObject("Ball");
  ball.SetPosition({0.0f, 1.2f, 0.0f});
  auto& view = ball.AddComponent<MeshView>();
  view.primitive = Primitive::Sphere;
  view.material->color = {0.9f, 0.9f, 0.9f, 1.0f};
  const Frame noShadow = RenderFrame(*t.scene);
  view.castShadow = true;
  const Frame shadow = RenderFrame(*t.scene);
  const Change c = Diff(noShadow, shadow, 6);
  EXPECT_GT(c.where.count, 300) << "a blob appears";
  EXPECT_LT(c.meanDr + c.meanDg + c.meanDb, -15) << "and it darkens what it covers";
  EXPECT_NEAR(c.where.meanX, shadow.w * 0.5, shadow.w * 0.1) << "right under the ball";
}

TEST_F(RendererScene, SpriteShowsItsPictureAndUnknownNamesAreReportedOnce) {
  TestScene t = BuildTestScene();
  SceneObject& bubble = t.scene->CreateObject("Bubble");
  bubble.SetPosition({-0.5f, 2.0f, 0.0f});
  bubble.LookAt(t.camera->Position());
  auto& sprite = bubble.AddComponent<SceneSprite>();
  sprite.size = 1.5f;
  const Frame hidden = RenderFrame(*t.scene);
  sprite.picture.name = "think";
  const Frame shown = RenderFrame(*t.scene);
  const Change c = Diff(hidden, shown);
  EXPECT_GT(c.where.count, 2000) << "the picture is drawn";
  const PixelCount warm =
      CountPixels(shown, [](Pixel p) { return p.r > 180 && p.g > 120 && p.b < 110 && p.r > p.g; });
  EXPECT_GT(warm.count, 500) << "its yellow face shows";

  LogCapture log;
  sprite.picture.name = "no-such-face";
  RenderFrame(*t.scene);
  const Frame unknown = RenderFrame(*t.scene);
  EXPECT_EQ(log.Count("RENDER: no picture named \"no-such-face\""), 1)
      << "an unknown picture is reported once, not every frame";
  EXPECT_EQ(Diff(hidden, unknown).where.count, 0) << "and draws nothing";
}

TEST_F(RendererScene, SpriteFacingTheCameraReadsTheRightWayRound) {
  TestScene t = BuildTestScene();
  t.background->SetActive(false);
  t.interface->SetActive(false);
  t.camera->SetPosition({0.0f, 2.0f, -4.0f});
  t.camera->SetEulerAngles({0.0f, 0.0f, 0.0f});
  SceneObject& bubble = t.scene->CreateObject("Bubble");
  bubble.SetPosition({0.0f, 2.0f, 0.0f});
  bubble.LookAt(t.camera->Position());  // as the emoji bubbles turn to the camera
  auto& sprite = bubble.AddComponent<SceneSprite>();
  sprite.size = 2.5f;
  const Frame empty = RenderFrame(*t.scene);
  sprite.picture.name = "think";  // the hand on one side makes it lopsided
  const Frame f = RenderFrame(*t.scene);
  // The renderer keeps no pixels once its texture holds them: the same atlas, built here.
  EmojiAtlas atlas;
  atlas.Build();
  ASSERT_EQ(atlas.FromFont(), renderer_->Emojis().FromFont()) << "the renderer's atlas is alike";
  if (!atlas.FromFont()) GTEST_SKIP() << "the plain circles have no sides to tell apart";

  // Compare the picture with what was drawn on a 24 x 24 grid over each one's visible extent,
  // as it is and mirrored left to right: the hand must be on the same side.
  const int cx = atlas.CellX("think");
  auto atlasPx = [&](int x, int yTop) {
    return &atlas.Pixels()[static_cast<std::size_t>(
        ((EmojiAtlas::kPadding + yTop) * atlas.Width() + cx + x) * 4)];
  };
  int ax0 = EmojiAtlas::kCellSize, ax1 = -1, ay0 = EmojiAtlas::kCellSize, ay1 = -1;
  for (int y = 0; y < EmojiAtlas::kCellSize; ++y)
    for (int x = 0; x < EmojiAtlas::kCellSize; ++x)
      if (atlasPx(x, y)[3] > 128) {
        ax0 = std::min(ax0, x), ax1 = std::max(ax1, x);
        ay0 = std::min(ay0, y), ay1 = std::max(ay1, y);
      }
  int dx0 = f.w, dx1 = -1, dy0 = f.h, dy1 = -1;
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x)
      if (ChannelSum(f.At(x, y)) != ChannelSum(empty.At(x, y))) {
        dx0 = std::min(dx0, x), dx1 = std::max(dx1, x);
        dy0 = std::min(dy0, y), dy1 = std::max(dy1, y);
      }
  ASSERT_GT(dx1 - dx0, 100) << "the sprite is drawn large enough to compare";
  constexpr int kGrid = 24;
  auto difference = [&](bool mirrored) {
    double sum = 0;
    int n = 0;
    for (int j = 0; j < kGrid; ++j) {
      for (int i = 0; i < kGrid; ++i) {
        const double u = (i + 0.5) / kGrid, v = (j + 0.5) / kGrid;  // v from the top
        const double au = mirrored ? 1.0 - u : u;
        const std::uint8_t* a = atlasPx(ax0 + int(au * (ax1 - ax0)), ay0 + int(v * (ay1 - ay0)));
        if (a[3] < 250) continue;
        const Pixel d = f.At(dx0 + int(u * (dx1 - dx0)), dy1 - int(v * (dy1 - dy0)));
        sum += std::abs(a[0] - d.r) + std::abs(a[1] - d.g) + std::abs(a[2] - d.b);
        ++n;
      }
    }
    return n ? sum / n : 1e9;
  };
  EXPECT_LT(difference(false) * 1.5, difference(true))
      << "the drawn sprite matches the picture (" << difference(false)
      << ") much better than its mirror image (" << difference(true) << ")";
}

TEST_F(RendererScene, SteadyFramesAllocateNothing) {
  TestScene t = BuildTestScene();
  SceneObject& bubble = t.scene->CreateObject("Bubble");
  bubble.SetPosition({0.0f, 2.0f, 0.0f});
  bubble.AddComponent<SceneSprite>().picture.name = "joytears";
  t.box->GetComponent<MeshView>()->castShadow = true;
  const Viewport vp = LetterboxViewport(context_->Width(), context_->Height());
  // Frames drawn whole, and frames drawn over the last one where the fan changed.
  for (const LastFrame last : {LastFrame::Gone, LastFrame::Kept}) {
    context_->Bind();
    for (int i = 0; i < 3; ++i) {
      FillFan(*t.fan, -30.0f - i, 30.0f + i, 3.0f, 12);
      renderer_->Render(*t.scene, vp, last);
    }
    // The view fan is refilled every frame, as the game does; its vectors keep their capacity.
    std::vector<Vec3> verts = t.fan->Vertices();
    std::vector<int> tris = t.fan->Triangles();
    AllocationCount count;
    for (int i = 0; i < 5; ++i) {
      verts[1].x += 0.01f;
      t.fan->Clear();
      t.fan->SetVertices(verts);
      t.fan->SetTriangles(tris);
      t.fan->RecalculateNormals();
      renderer_->Render(*t.scene, vp, last);
    }
    glFinish();
    EXPECT_EQ(count.Allocations(), 0) << "a steady frame allocates nothing, drawn "
                                      << (last == LastFrame::Kept ? "where it changed" : "whole");
  }
}

}  // namespace
}  // namespace prank::test
