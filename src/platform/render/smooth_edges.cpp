/*
 * Sends a frame's drawing through a multisampled framebuffer and copies the result to the target.
 * Begin chooses the destination and notes it in target_ and bound_; End reads both, so the two
 * calls pair up around a frame's drawing. The buffer is kept between frames and rebuilt on a
 * change of size. If it cannot be completed, enabled_ drops to false and later frames go straight
 * to the target.
 */
#include "platform/render/smooth_edges.h"

#include <array>
#include <string>

#include "platform/services/log.h"

namespace prank {

bool SmoothEdges::Worthwhile(std::string_view rendererName, int maxSamples) {
  constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                         "Software Rasterizer"};
  for (std::string_view s : kSoftware) {
    if (rendererName.find(s) != std::string_view::npos) return false;
  }
  return maxSamples >= kSamples;
}

bool SmoothEdges::WorthwhileHere() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A null name matches no software renderer, leaving the sample limit to decide; if that query
  // sets nothing, the 0 above gives false.
  return Worthwhile(name ? name : "", maxSamples);
}

bool SmoothEdges::Begin(int w, int h, GLuint target) {
  target_ = target;
  // Cleared first, so that every early return leaves End with nothing to resolve.
  bound_ = false;
  if (!enabled_ || w <= 0 || h <= 0) {  // nothing to smooth (a window shrunk to nothing)
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    return true;
  }
  if (!framebuffer_ || w != width_ || h != height_) {
    GLuint ids[3] = {};
    glGenFramebuffers(1, &ids[0]);
    glGenRenderbuffers(2, &ids[1]);
    framebuffer_ = gl::Framebuffer(ids[0]);
    colour_ = gl::Renderbuffer(ids[1]);
    depth_ = gl::Renderbuffer(ids[2]);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Write("RENDER: no multisampled buffer of " + std::to_string(w) + "x" +
                 std::to_string(h) + " pixels; edges are drawn without smoothing");
      // The frame can still be drawn despite the false result: the target is bound before the
      // buffers go.
      glBindFramebuffer(GL_FRAMEBUFFER, target);
      framebuffer_.Reset();
      colour_.Reset();
      depth_.Reset();
      enabled_ = false;
      return false;
    }
    width_ = w;
    height_ = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  bound_ = true;
  return true;
}

void SmoothEdges::End() {
  // Only a frame that Begin pointed at the buffer is resolved: otherwise the buffer holds an
  // older frame, and the one drawn straight into the target stands.
  if (!bound_) return;
  bound_ = false;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
  // A multisampled source needs both rectangles to be the same size. Only colour is copied; depth
  // stays behind in the buffer.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
}

}  // namespace prank
