// A frame drawn over the one before it (LastFrame::Kept): only what changed is drawn again, and
// the pixels are those of the frame drawn whole, whatever changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/render/view/debug_overlay.h"
#include "platform/render/view/mesh_view.h"
#include "platform/ui/widgets.h"
#include "render_fixture.h"
#include "support/gl_target.h"

namespace prank::test {
namespace {

// A corner block of the framebuffer that nothing in the test scene changes: paint it, draw a
// kept frame, and it shows whether that frame was drawn there again.
constexpr int kMark = 8;
constexpr int kMarkAt = 4;

class KeptFrame : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    MakeTargets();
  }
  // The second renderer and both targets, at the context's size.
  void MakeTargets() {
    kept_.reset();
    fresh_.reset();
    whole_.reset();
    if (!renderer_) return;
    whole_ = std::make_unique<Renderer>();
    kept_ = std::make_unique<GlTarget>(context_->Width(), context_->Height());
    fresh_ = std::make_unique<GlTarget>(context_->Width(), context_->Height());
  }
  void TearDown() override {
    kept_.reset();
    fresh_.reset();
    whole_.reset();
  }
  Viewport View() const { return LetterboxViewport(kept_->Width(), kept_->Height()); }
  // The scene drawn over the kept target's last frame (first painting the mark), and drawn
  // whole by another renderer into the other target.
  void DrawBoth(const Scene& scene, LastFrame last = LastFrame::Kept) {
    kept_->Paint(kMarkAt, kMarkAt, kMark, kMark, 1.0f, 0.0f, 1.0f);
    kept_->Bind();
    renderer_->Render(scene, View(), last);
    fresh_->Bind();
    whole_->Render(scene, View());
  }
  bool MarkStands() const {
    const std::vector<std::uint8_t> px = kept_->Read();
    for (int y = kMarkAt; y < kMarkAt + kMark; ++y) {
      for (int x = kMarkAt; x < kMarkAt + kMark; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * kept_->Width() + x) * 4;
        if (px[i] != 255 || px[i + 1] != 0 || px[i + 2] != 255) return false;
      }
    }
    return true;
  }
  // Pixels apart between the two targets, leaving out the mark.
  int ApartOutsideMark() const {
    std::vector<std::uint8_t> a = kept_->Read();
    const std::vector<std::uint8_t> b = fresh_->Read();
    for (int y = kMarkAt; y < kMarkAt + kMark; ++y) {
      for (int x = kMarkAt; x < kMarkAt + kMark; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * kept_->Width() + x) * 4;
        for (int c = 0; c < 4; ++c) a[i + c] = b[i + c];
      }
    }
    return PixelsApart(a, b);
  }

  std::unique_ptr<Renderer> whole_;
  std::unique_ptr<GlTarget> kept_;
  std::unique_ptr<GlTarget> fresh_;
};

TEST_F(KeptFrame, EachChangeIsDrawnAgainWhereItIsAndGivesTheWholeFramesPixels) {
  TestScene t = BuildTestScene();
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool drawnWhole;  // the change reaches every pixel
  };
  MeshView& box = *t.box->GetComponent<MeshView>();
  const Change changes[] = {
      {"nothing", [] {}, false},
      {"the box moves",
       [&] {
         t.box->SetPosition({1.4f, 0.5f, 0.6f});
       },
       false},
      {"the box is hidden", [&] { t.box->SetActive(false); }, false},
      {"the box shows again", [&] { t.box->SetActive(true); }, false},
      {"the box turns violet to orange",
       [&] {
         box.material->color = {0.9f, 0.5f, 0.1f, 1.0f};
       },
       false},
      {"the box fades to see-through",
       [&] {
         box.material->color = {0.9f, 0.5f, 0.1f, 0.5f};
       },
       false},
      {"the fan narrows", [&] { FillFan(*t.fan, -10.0f, 10.0f, 2.5f, 6); }, false},
      {"the fan is hidden", [&] { t.cone->SetActive(false); }, false},
      {"the button is pressed", [&] { t.button->GetComponent<ButtonWidget>()->pressed = true; },
       false},
      {"the title reads otherwise", [&] { t.title->GetComponent<TextLabel>()->text = "PRANK #12"; },
       false},
      {"the button is hidden", [&] { t.button->SetActive(false); }, false},
      {"a veil comes over the whole screen",
       [&] {
         SceneObject& veil = Widget(*t.scene, "Veil", t.interface, 0.0f, 0.0f, 1080.0f, 1920.0f);
         veil.AddComponent<ImageWidget>().color = {0.1f, 0.1f, 0.2f, 0.4f};
       },
       true},
      // Drawn before the veil: what the veil covers elsewhere stays as it was.
      {"the button shows under the veil", [&] { t.button->SetActive(true); }, false},
      {"the button is hidden under the veil", [&] { t.button->SetActive(false); }, false},
      {"a ball is added",
       [&] {
         SceneObject& ball = t.scene->CreateObject("Ball");
         ball.SetPosition({-0.5f, 0.4f, 0.2f});
         ball.SetLocalScale({0.8f, 0.8f, 0.8f});
         ball.AddComponent<MeshView>().primitive = Primitive::Sphere;
       },
       false},
      {"the background changes",
       [&] {
         t.gradient->SetPixel(0, 1, {0, 1, 0, 1});
         t.gradient->Apply();
       },
       true},
      {"the camera turns",
       [&] {
         t.camera->SetEulerAngles({40.0f, 5.0f, 0.0f});
       },
       true},
  };
  DrawBoth(*t.scene, LastFrame::Gone);
  ASSERT_EQ(ApartOutsideMark(), 0) << "two whole frames of the scene are alike";
  for (const Change& change : changes) {
    change.apply();
    DrawBoth(*t.scene);
    EXPECT_EQ(ApartOutsideMark(), 0) << change.what << ": the same pixels as drawn whole";
    EXPECT_NE(MarkStands(), change.drawnWhole)
        << change.what
        << (change.drawnWhole ? ": drawn again everywhere" : ": drawn only where it changed");
  }
}

TEST_F(KeptFrame, WhatTheRendererIsToldOrCannotKnowIsDrawnWhole) {
  TestScene t = BuildTestScene();
  DrawBoth(*t.scene, LastFrame::Gone);
  DrawBoth(*t.scene, LastFrame::Gone);
  EXPECT_FALSE(MarkStands()) << "a framebuffer that does not hold the last frame is drawn whole";
  DrawBoth(*t.scene);
  EXPECT_TRUE(MarkStands()) << "held, and nothing changed: nothing is drawn";

  // The designer's overlay goes over the frame: the next frame cannot build on it.
  DebugOverlay overlay;
  overlay.enabled = true;
  overlay.AddScreenLabel({60.0f, 60.0f}, "overlay", {1, 1, 0, 1});
  overlay.AddLine({-3, 0, -3}, {3, 0, 3}, {1, 0, 0, 1});
  kept_->Bind();
  renderer_->RenderOverlay(*t.scene, View(), overlay);
  DrawBoth(*t.scene);
  EXPECT_FALSE(MarkStands()) << "after the overlay the frame is drawn whole";
  EXPECT_EQ(ApartOutsideMark(), 0) << "and without the overlay";

  // Another viewport (the window resized within the same buffer).
  const Viewport smaller{0, 0, kept_->Width() / 2, kept_->Height() / 2};
  kept_->Paint(kMarkAt, kMarkAt, kMark, kMark, 1.0f, 0.0f, 1.0f);
  kept_->Bind();
  renderer_->Render(*t.scene, smaller, LastFrame::Kept);
  EXPECT_FALSE(MarkStands()) << "a frame in another viewport is drawn whole";
}

TEST_F(KeptFrame, ALetterboxedFrameKeepsItsBarsAndRedrawsInsideThem) {
  Resize(600, 600);  // square: bars left and right of the 9:16 game
  MakeTargets();
  if (!renderer_) return;
  TestScene t = BuildTestScene();
  DrawBoth(*t.scene, LastFrame::Gone);
  t.box->SetPosition({1.2f, 0.5f, 0.4f});
  t.title->GetComponent<TextLabel>()->text = "PRANK #99";
  DrawBoth(*t.scene);
  EXPECT_EQ(ApartOutsideMark(), 0) << "the same pixels as drawn whole, bars and all";
}

}  // namespace
}  // namespace prank::test
