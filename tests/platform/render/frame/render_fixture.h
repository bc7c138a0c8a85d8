// Helpers for the renderer's tests: an offscreen context (the test is skipped, saying why, when
// no OpenGL 3.3 is to be had), a small scene built in code, and pixel probes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/math.h"
#include "platform/render/capture/offscreen_context.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/view/dynamic_mesh.h"
#include "platform/render/view/pixel_texture.h"
#include "platform/scene/scene.h"

namespace prank::test {

struct Pixel {
  int r, g, b, a;
};

// One rendered frame, bottom row first.
struct Frame {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> rgba;
  Pixel At(int x, int y) const;
  // Pixel at a fraction of the width and height (0,0 lower-left).
  Pixel AtFraction(float fx, float fy) const { return At(int(fx * w), int(fy * h)); }
};

// The objects of the test scene, for tests that change them between frames.
struct TestScene {
  std::unique_ptr<Scene> scene;
  SceneObject* camera = nullptr;
  SceneObject* floor = nullptr;
  SceneObject* box = nullptr;
  SceneObject* cone = nullptr;
  SceneObject* background = nullptr;
  SceneObject* interface = nullptr;
  SceneObject* button = nullptr;
  SceneObject* buttonLabel = nullptr;
  SceneObject* title = nullptr;
  std::unique_ptr<PixelTexture> gradient;
  std::shared_ptr<DynamicMesh> fan;
};

inline constexpr Rgba kFloorColour{0.30f, 0.72f, 0.30f, 1.0f};
inline constexpr Rgba kBoxColour{0.62f, 0.18f, 0.92f, 1.0f};
inline constexpr Rgba kConeColour{1.0f, 0.62f, 0.12f, 0.45f};
inline constexpr Rgba kButtonColour{0.95f, 0.35f, 0.55f, 1.0f};

// A floor plane, a box at +x, a camera at yaw 0 looking down at them, a red (bottom) to blue
// (top) background gradient, a translucent 90-degree view fan on the left, and an interface
// with a button (with a label) near the bottom and a title label near the top.
TestScene BuildTestScene();
// An interface object of w x h units at local position (x, y) under parent.
SceneObject& Widget(Scene& s, const char* name, SceneObject* parent, float x, float y, float w,
                    float h);

// Fills mesh with a flat fan from the local origin: yaw from..to degrees, radius r.
void FillFan(DynamicMesh& mesh, float fromYaw, float toYaw, float radius, int steps);

// Pixels that pass a test, and where their centre lies.
struct PixelCount {
  int count = 0;
  double meanX = 0.0;
  double meanY = 0.0;
};
template <class Pred>
PixelCount CountPixels(const Frame& f, Pred pred) {
  PixelCount c;
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      if (!pred(f.At(x, y))) continue;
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
// The box's violet under any of its shadings (red about two thirds of blue, little green); the
// background's red-blue blends have other proportions.
inline bool IsBoxPurple(Pixel p) {
  return p.b > 60 && p.r * 100 > p.b * 50 && p.r * 100 < p.b * 85 && p.g * 100 < p.r * 45;
}
inline bool IsFloorGreen(Pixel p) {
  return p.g > p.r + 50 && p.g > p.b + 50;
}
inline int ChannelSum(Pixel p) {
  return p.r + p.g + p.b;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // Renders the scene at the context's size, letterboxed, and reads the frame back.
  Frame RenderFrame(const Scene& scene);
  // Makes a context of another size (the letterbox tests).
  void Resize(int w, int h);

  std::unique_ptr<OffscreenContext> context_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace prank::test
