/*
 * Builds a small scene and draws it offscreen, so that tests can check real pixels. BuildTestScene
 * fills a scene with a camera, meshes and two canvases, and returns it with pointers to the
 * objects a test may want to change. SetUp makes the context and the renderer through Resize;
 * RenderFrame then draws a scene with them and copies the pixels into a Frame, which At samples.
 */
#include "render_fixture.h"

#include <cmath>

#include "platform/render/view/camera.h"
#include "platform/render/view/dynamic_mesh.h"
#include "platform/render/view/mesh_view.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widgets.h"

namespace prank::test {

// Coordinates outside the frame are clamped to its nearest edge: x = 540 in a frame 540 wide reads
// column 539. The frame must hold at least one pixel.
Pixel Frame::At(int x, int y) const {
  x = x < 0 ? 0 : (x >= w ? w - 1 : x);
  y = y < 0 ? 0 : (y >= h ? h - 1 : y);
  const std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
  return {p[0], p[1], p[2], p[3]};
}

// Yaw 0 points along +z and positive yaw turns towards +x. The arc takes steps + 1 points after
// the apex, so 12 steps give 14 vertices; steps must be above zero, as it divides the angle.
void FillFan(DynamicMesh& mesh, float fromYaw, float toYaw, float radius, int steps) {
  std::vector<Vec3> verts{{0, 0, 0}};
  for (int i = 0; i <= steps; ++i) {
    const float a = (fromYaw + (toYaw - fromYaw) * float(i) / float(steps)) * kDegToRad;
    verts.push_back({std::sin(a) * radius, 0.0f, std::cos(a) * radius});
  }
  std::vector<int> tris;
  for (int i = 0; i < steps; ++i) {
    // Arc point i is vertex i + 1, because the apex is vertex 0. With 12 steps the last triangle
    // is 0, 12, 13.
    tris.insert(tris.end(), {0, i + 1, i + 2});
  }
  mesh.Clear();
  mesh.SetVertices(verts);
  mesh.SetTriangles(tris);
  mesh.RecalculateNormals();
}

// An interface object of w x h units at local position (x, y).
SceneObject& Widget(Scene& s, const char* name, SceneObject* parent, float x, float y, float w,
                    float h) {
  SceneObject& o = s.CreateObject(name, parent);
  o.SetLocalPosition({x, y, 0.0f});
  auto& rect = o.AddComponent<UiRect>();
  rect.width = w;
  rect.height = h;
  return o;
}

TestScene BuildTestScene() {
  TestScene t;
  t.scene = std::make_unique<Scene>("render-test");
  Scene& s = *t.scene;

  t.camera = &s.CreateObject("Main Camera");
  t.camera->AddComponent<Camera>().fieldOfView = 60.0f;
  t.camera->SetPosition({0.0f, 7.0f, -8.0f});
  t.camera->SetEulerAngles({42.0f, 0.0f, 0.0f});
  s.SetMainCamera(t.camera);

  t.floor = &s.CreateObject("Floor");
  t.floor->SetLocalScale({12.0f, 1.0f, 12.0f});
  auto& floorView = t.floor->AddComponent<MeshView>();
  floorView.primitive = Primitive::Plane;
  floorView.material->color = kFloorColour;

  t.box = &s.CreateObject("Box");
  // Half the unit box's height, so it rests on the floor at y = 0.
  t.box->SetPosition({1.7f, 0.5f, 1.0f});
  auto& boxView = t.box->AddComponent<MeshView>();
  boxView.primitive = Primitive::Box;
  boxView.material->color = kBoxColour;
  boxView.castShadow = true;

  t.cone = &s.CreateObject("View Visual");
  t.cone->SetPosition({-1.8f, 0.0f, -1.5f});
  t.fan = std::make_shared<DynamicMesh>();
  t.fan->name = "View Mesh";
  FillFan(*t.fan, -30.0f, 30.0f, 3.0f, 12);
  auto& coneView = t.cone->AddComponent<MeshView>();
  coneView.mesh = t.fan;
  coneView.material->color = kConeColour;
  coneView.material->translucent = true;

  t.gradient = std::make_unique<PixelTexture>(1, 2);
  t.gradient->SetPixel(0, 0, {1, 0, 0, 1});
  t.gradient->SetPixel(0, 1, {0, 0, 1, 1});
  t.gradient->Apply();
  t.background = &s.CreateObject("Background");
  t.background->AddComponent<UiCanvas>().behindScene = true;
  SceneObject& bgImage = Widget(s, "Gradient", t.background, 0.0f, 0.0f, 1080.0f, 1920.0f);
  // The widget gets a plain pointer; the texture stays owned by the TestScene, which must outlive
  // any drawing of the scene.
  bgImage.AddComponent<TextureWidget>().texture = t.gradient.get();

  t.interface = &s.CreateObject("Interface");
  t.interface->AddComponent<UiCanvas>().sortOrder = 1;
  t.button = &Widget(s, "StartPrank", t.interface, 0.0f, -700.0f, 520.0f, 180.0f);
  auto& buttonImage = t.button->AddComponent<ImageWidget>();
  buttonImage.color = kButtonColour;
  buttonImage.cornerRadius = 40.0f;
  t.button->AddComponent<ButtonWidget>();
  t.buttonLabel = &Widget(s, "Text", t.button, 0.0f, 0.0f, 520.0f, 180.0f);
  auto& buttonText = t.buttonLabel->AddComponent<TextLabel>();
  buttonText.text = "PRANK!";
  buttonText.fontSize = 90.0f;

  t.title = &Widget(s, "LevelDesc", t.interface, 0.0f, 800.0f, 900.0f, 160.0f);
  auto& title = t.title->AddComponent<TextLabel>();
  title.text = "PRANK #3";
  title.fontSize = 110.0f;
  title.color = {1, 1, 1, 1};
  return t;
}

void RenderTest::SetUp() {
  Resize(540, 960);
}

void RenderTest::Resize(int w, int h) {
  // The renderer goes first, while the context its OpenGL objects belong to still exists.
  renderer_.reset();
  context_.reset();
  std::string error;
  context_ = OffscreenContext::Create(w, h, error);
  // The skip returns from here before a renderer is made; during SetUp it also keeps the test body
  // from running.
  if (!context_) GTEST_SKIP() << "no OpenGL 3.3 context for offscreen rendering: " << error;
  renderer_ = std::make_unique<Renderer>();
  ASSERT_TRUE(renderer_->Ready()) << "the renderer's shaders must build on " << context_->Path();
}

Frame RenderTest::RenderFrame(const Scene& scene) {
  Frame f;
  f.w = context_->Width();
  f.h = context_->Height();
  context_->Bind();
  renderer_->Render(scene, LetterboxViewport(f.w, f.h));
  context_->ReadPixels(f.rgba);
  return f;
}

}  // namespace prank::test
