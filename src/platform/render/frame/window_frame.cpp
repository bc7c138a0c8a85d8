#include "platform/render/frame/window_frame.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/services/log.h"

namespace prank {

namespace {

// The depth a mark leaves: one of 1024 values well apart for any depth buffer of 16 bits or
// more, and none of them the far plane a cleared buffer holds.
constexpr int kMarkValues = 1024;
float MarkDepth(unsigned mark) {
  return static_cast<float>(mark % kMarkValues + 1) / (2.0f * kMarkValues);
}

}  // namespace

bool WindowFrame::SmoothWorthwhile(std::string_view rendererName, int maxSamples) {
  constexpr std::array<std::string_view, 4> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                         "Software Rasterizer"};
  for (std::string_view s : kSoftware) {
    if (rendererName.find(s) != std::string_view::npos) return false;
  }
  return maxSamples >= kSamples;
}

bool WindowFrame::SmoothWorthwhileHere() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  return SmoothWorthwhile(name ? name : "", maxSamples);
}

bool WindowFrame::Begin(int w, int h, GLuint target) {
  const bool sameSize = w == width_ && h == height_;
  if (target != target_ || !sameSize) {
    marked_ = false;
    shownKept_ = 0;  // a new buffer shows anew whether it keeps its frames
  }
  target_ = target;
  bound_ = false;
  last_ = LastFrame::Gone;
  if (w <= 0 || h <= 0) {  // nothing to draw into (a window shrunk to nothing)
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    marked_ = false;
    return true;
  }
  if (!smooth_) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    if (marked_) {
      // Reading the mark back waits for the GL to finish the frame before, which would
      // otherwise go on beside this one. So once the target has shown kTrusted frames kept in a
      // row it is read only every kSpotCheck frames (and taken as kept in between); one that has
      // lost kGivenUp frames in a row is drawn whole, read as seldom.
      const bool trusted = shownKept_ >= kTrusted;
      const bool givenUp = shownLost_ >= kGivenUp;
      if ((!trusted && !givenUp) || ++sinceRead_ >= kSpotCheck) {
        sinceRead_ = 0;
        float depth = 0.0f;
        glReadPixels(0, 0, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        // A target without depth refuses the read: it never tells a kept frame.
        const bool read = glGetError() == GL_NO_ERROR;
        if (read && std::abs(depth - MarkDepth(marks_)) < 0.25f / kMarkValues) {
          last_ = LastFrame::Kept;
          ++shownKept_;
          shownLost_ = 0;
        } else {
          shownKept_ = 0;
          ++shownLost_;
        }
      } else if (trusted) {
        last_ = LastFrame::Kept;
      }
    }
    width_ = w;
    height_ = h;
    bound_ = true;
    return true;
  }
  if (framebuffer_ && sameSize) {
    // Not after a frame that went elsewhere: drawing goes on from that one, not from the
    // buffer's.
    if (marked_) last_ = LastFrame::Kept;
  } else {
    GLuint ids[3] = {};
    glGenFramebuffers(1, &ids[0]);
    glGenRenderbuffers(2, &ids[1]);
    framebuffer_ = gl::Framebuffer(ids[0]);
    colour_ = gl::Renderbuffer(ids[1]);
    depth_ = gl::Renderbuffer(ids[2]);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, colour_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, gl::SmoothingColourFormat(), w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, depth_.Id());
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, kSamples, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              depth_.Id());
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Write("RENDER: no multisampled buffer of " + std::to_string(w) + "x" +
                 std::to_string(h) + " pixels; edges are drawn without smoothing");
      framebuffer_.Reset();
      colour_.Reset();
      depth_.Reset();
      smooth_ = false;
      width_ = height_ = 0;
      return Begin(w, h, target) && false;
    }
  }
  width_ = w;
  height_ = h;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Id());
  bound_ = true;
  return true;
}

void WindowFrame::End() {
  // Only a frame that Begin pointed somewhere is finished: otherwise the buffer holds an older
  // frame, and the one drawn straight into the target stands.
  if (!bound_) return;
  bound_ = false;
  if (!smooth_) {
    // The mark: the depth of the pixel at the lower left corner, which the frame has finished
    // with (a frame drawn whole clears it, and one drawn in part clears it first if it draws
    // there at all).
    ++marks_;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    glClearDepth(MarkDepth(marks_));
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    glDisable(GL_SCISSOR_TEST);
    marked_ = gl::WindowMayKeepFrames();
    return;
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Id());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target_);
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  marked_ = true;
}

}  // namespace prank
