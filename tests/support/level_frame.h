// A level (level 1 unless told) drawn offscreen at a chosen screen size, for the suites that check
// what a frame shows by colour at known places: pixels, projections of scene points and widget
// rectangles.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/capture/offscreen_context.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/debug_overlay.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_router.h"
#include "support/shipped_level.h"

namespace prank::test {

struct Pixel {
  int r, g, b;
  int Sum() const { return r + g + b; }
};

class LevelFrame {
 public:
  LevelFrame(int width, int height, int level = 1)
      : w_(width),
        h_(height),
        number_(level),
        level_({static_cast<float>(width), static_cast<float>(height)}) {}
  ~LevelFrame() { Close(); }

  // False (with the reason) when this machine has no offscreen OpenGL.
  bool Open(std::string& why) {
    context_ = OffscreenContext::Create(w_, h_, why);
    if (!context_) return false;
    if (!level_.Open(number_)) {
      why = "level " + std::to_string(number_) + " does not open";
      return false;
    }
    renderer_ = std::make_unique<Renderer>();
    return true;
  }
  void Close() {
    renderer_.reset();
    level_.Close();
    context_.reset();
  }

  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) level_.Host().Frame(1.0f / 60.0f);
  }
  void Draw(double seconds) {
    Run(seconds);
    context_->Bind();
    renderer_->Render(level_.Current(), Viewport{0, 0, w_, h_});
    context_->ReadPixels(rgba_);
  }
  // Draws the frame as it stands now with the overlay's pass over it.
  void DrawWithOverlay(const DebugOverlay& overlay) {
    context_->Bind();
    renderer_->Render(level_.Current(), Viewport{0, 0, w_, h_});
    renderer_->RenderOverlay(level_.Current(), Viewport{0, 0, w_, h_}, overlay);
    context_->ReadPixels(rgba_);
  }
  const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
  // A press and release at the middle of the widget at path, handled by the next frame.
  bool Tap(const char* path) {
    const SceneObject* widget = level_.Current().Find(path);
    if (!widget) return false;
    return QueueTap(level_.Current(), *widget, Size(), level_.Host().Pointers());
  }

  Pixel At(int x, int y) const {  // y up from the bottom, as GL reads
    const std::size_t i = (static_cast<std::size_t>(y) * w_ + static_cast<std::size_t>(x)) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2]};
  }
  Pixel At(Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  Vec2 ScreenOf(Vec3 world) const {
    Vec2 s;
    EXPECT_TRUE(WorldToScreen(level_.Current(), world, Size(), s)) << "in front of the camera";
    return s;
  }
  Vec2 WidgetCentre(const char* path) const {
    ScreenRect rect;
    const SceneObject* widget = level_.Current().Find(path);
    EXPECT_TRUE(widget && WidgetScreenRect(*widget, Size(), rect)) << path << " is on a canvas";
    return rect.Centre();
  }
  // How many pixels in a box around p satisfy pred.
  template <class Pred>
  int CountNear(Vec2 p, int half, Pred pred) const {
    int n = 0;
    for (int y = static_cast<int>(p.y) - half; y <= static_cast<int>(p.y) + half; ++y) {
      for (int x = static_cast<int>(p.x) - half; x <= static_cast<int>(p.x) + half; ++x) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_ && pred(At(x, y))) ++n;
      }
    }
    return n;
  }

  Vec2 Size() const { return {static_cast<float>(w_), static_cast<float>(h_)}; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  ShippedLevel& Level() { return level_; }
  Scene& Current() const { return level_.Current(); }

 private:
  int w_;
  int h_;
  int number_;
  std::unique_ptr<OffscreenContext> context_;
  ShippedLevel level_;
  std::unique_ptr<Renderer> renderer_;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace prank::test
