// GlTarget: a framebuffer of colour and depth that stands in for a window in the suites that draw
// offscreen (it keeps its pixels from one frame to the next, as some windows do), read back whole.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/capture/offscreen_context.h"

namespace prank::test {

class GlTarget {
 public:
  GlTarget(int w, int h) : w_(w), h_(h) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, rb_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  }
  ~GlTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, rb_);
    glDeleteFramebuffers(1, &fbo_);
  }
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  GLuint Id() const { return fbo_; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
  // RGBA bytes, bottom row first.
  std::vector<std::uint8_t> Read() const {
    std::vector<std::uint8_t> rgba;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    ReadPixels(0, 0, w_, h_, rgba);
    return rgba;
  }
  // Paints a rectangle in one colour, as something else drawing into the window would.
  void Paint(int x, int y, int w, int h, float r, float g, float b) const {
    Bind();
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

 private:
  int w_, h_;
  GLuint fbo_ = 0;
  GLuint rb_[2] = {};
};

// Pixels that differ in any colour channel between two frames (extra pixels of a larger one
// count too).
inline int PixelsApart(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
    for (std::size_t c = 0; c < 3; ++c) {
      const int d = static_cast<int>(a[i + c]) - static_cast<int>(b[i + c]);
      if (d != 0) {
        ++n;
        break;
      }
    }
  }
  return n + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) / 4;
}

}  // namespace prank::test
