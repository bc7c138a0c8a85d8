// SmoothEdges: the window's frame drawn into a multisampled buffer, then resolved into the
// window, for smooth edges on a graphics card; a software GL, where that costs more, skips it.
#pragma once

#include <string_view>

#include "platform/render/gl_objects.h"

namespace prank {

class SmoothEdges {
 public:
  static constexpr int kSamples = 4;

  // Whether a GL of this name, able to take at most maxSamples, should smooth edges: not a
  // software rasteriser (llvmpipe, softpipe, swrast, the "Software Rasterizer"), and only with
  // kSamples to spare.
  static bool Worthwhile(std::string_view rendererName, int maxSamples);
  // Worthwhile for the GL of the current context.
  static bool WorthwhileHere();

  explicit SmoothEdges(bool enabled) : enabled_(enabled) {}
  bool Enabled() const { return enabled_; }

  // Points drawing at the multisampled buffer, made (again) at w x h pixels when the size
  // changed; without smoothing, at target (0: the window). False, and smoothing off for good,
  // when the GL refuses the buffer (one "RENDER:" line says so).
  bool Begin(int w, int h, GLuint target = 0);
  // Resolves what was drawn since Begin into target and points drawing there.
  void End();

 private:
  bool enabled_ = false;
  int width_ = 0;
  int height_ = 0;
  GLuint target_ = 0;
  bool bound_ = false;  // this frame is being drawn into the buffer
  gl::Framebuffer framebuffer_;
  gl::Renderbuffer colour_;
  gl::Renderbuffer depth_;
};

}  // namespace prank
