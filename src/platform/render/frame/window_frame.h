// WindowFrame: where the window's frame is drawn, and whether that still holds the last frame
// (the renderer then draws only what changed): a multisampled buffer of the game's own,
// resolved into the window, for smooth edges on a graphics card; the window itself on a
// software GL, where multisampling costs more than the rest of the frame.
#pragma once

#include <string_view>

#include "platform/render/frame/renderer.h"
#include "platform/render/gl/gl_objects.h"

namespace prank {

class WindowFrame {
 public:
  static constexpr int kSamples = 4;

  // Whether a GL of this name, able to take at most maxSamples, should smooth edges: not a
  // software rasteriser (llvmpipe, softpipe, swrast, the "Software Rasterizer"), and only with
  // kSamples to spare.
  static bool SmoothWorthwhile(std::string_view rendererName, int maxSamples);
  // SmoothWorthwhile for the GL of the current context.
  static bool SmoothWorthwhileHere();

  explicit WindowFrame(bool smooth) : smooth_(smooth) {}
  bool Smooth() const { return smooth_; }

  // Points drawing at the multisampled buffer, made (again) at w x h pixels when the size
  // changed; without smoothing, or for a frame of no size (a minimised window), at target (0:
  // the window). False, and smoothing off for good, when the GL refuses the buffer (one
  // "RENDER:" line says so).
  bool Begin(int w, int h, GLuint target = 0);
  // Whether what Begin pointed drawing at holds the frame drawn into it last. A window's back
  // buffer may or may not keep its pixels once shown (GLs differ, and most do not say): End
  // leaves a mark in one pixel of its depth, which no frame shows, and Begin reads it back;
  // once kTrusted frames in a row were kept, only every kSpotCheck-th frame (the read waits
  // for the frame before to be finished).
  LastFrame Last() const { return last_; }

  static constexpr int kTrusted = 8;
  static constexpr int kSpotCheck = 60;
  static constexpr int kGivenUp = 8;
  // Resolves what was drawn since Begin into target, or marks target (see Last), and points
  // drawing there.
  void End();
  // Something outside the game may have replaced or drawn over the window's buffer (it was
  // shown again, exposed, moved): the next frame is drawn whole, and the buffer is read every
  // frame until it has shown again that it keeps them.
  void Forget() {
    marked_ = false;
    shownKept_ = 0;
  }

 private:
  bool smooth_ = false;
  int width_ = 0;
  int height_ = 0;
  GLuint target_ = 0;
  bool bound_ = false;  // this frame is being drawn into the buffer
  LastFrame last_ = LastFrame::Gone;
  // The mark in the target's depth: the number of frames marked. marked_: the last frame was
  // drawn where this one is, at this size (and, without smoothing, marked).
  unsigned marks_ = 0;
  bool marked_ = false;
  int shownKept_ = 0;  // frames in a row the mark was read back as left
  int shownLost_ = 0;  // frames in a row it was not
  int sinceRead_ = 0;  // frames since it was last read
  gl::Framebuffer framebuffer_;
  gl::Renderbuffer colour_;
  gl::Renderbuffer depth_;
};

}  // namespace prank
