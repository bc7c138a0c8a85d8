// OffscreenContext: an OpenGL 3.3 core context without a visible window (EGL surfaceless, an EGL
// pbuffer, or else a hidden SDL window) drawing into its own framebuffer, for screenshots and
// tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace prank {

class OffscreenContext {
 public:
  // Makes the context current with a width x height framebuffer bound for drawing,
  // multisampled where the window would smooth its frame (WindowFrame::SmoothWorthwhile), so a
  // screenshot is the pixels the window shows. nullptr and a reason in error when no way works.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // "EGL surfaceless", "EGL pbuffer" or "SDL hidden window".
  const std::string& Path() const { return path_; }

  // Binds the framebuffer for drawing again (after other code bound another).
  void Bind();
  // The finished frame as RGBA, 4 bytes a pixel, bottom row first (as GL reads).
  void ReadPixels(std::vector<std::uint8_t>& rgba);

  struct Native;  // the window-system objects behind the context

 private:
  OffscreenContext();
  // The framebuffer the window would draw the frame into, or failing that a plain one.
  bool MakeWindowLikeFramebuffer();
  // windowRows: its rows laid out top down, as a window's (GL_MESA_framebuffer_flip_y).
  bool MakeFramebuffer(int samples, unsigned depthFormat, bool windowRows);

  std::unique_ptr<Native> native_;
  int width_ = 0;
  int height_ = 0;
  std::string path_;
  unsigned drawFbo_ = 0, colorRb_ = 0, depthRb_ = 0;  // multisampled target (or the only one)
  unsigned readFbo_ = 0, readRb_ = 0;                 // resolved copy, when multisampled
  int samples_ = 0;
};

// Reads w x h RGBA pixels at (x, y) of the bound read framebuffer, bottom row first.
void ReadPixels(int x, int y, int w, int h, std::vector<std::uint8_t>& rgba);

}  // namespace prank
