// Smooth edges in the window: which GLs get them, a frame resolved through the multisampled
// buffer (the same picture with softened edges), and a buffer the GL refuses.
#include "platform/render/smooth_edges.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/services/log.h"
#include "render_fixture.h"

namespace prank::test {
namespace {

// Checks when smoothing is chosen and what it does to a drawn frame. The frame tests go through
// Draw, which renders between Begin and End into an offscreen framebuffer and then reads that
// framebuffer back, so the pixel counts see what a window would have received. The read has to
// follow End, which brings the smoothed picture over. A SmoothEdges object carries state from one
// frame to the next, and the last two tests depend on it: an older picture left in its buffer, and
// smoothing switched off after a refusal.
TEST(SmoothEdgesChoice, GraphicsCardsWithFourSamplesGetThemSoftwareGlsDoNot) {
  struct Case {
    const char* renderer;
    int maxSamples;
    bool smooth;
  };
  // Both the name and the sample count matter: 32 samples do not help llvmpipe, and the hardware
  // row with 2 samples fails on its count. The radeonsi row also contains "LLVM", so that word
  // alone must not mark a renderer as software.
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 32, false},
      {"softpipe", 16, false},
      {"Software Rasterizer", 4, false},
      {"Mesa X11 swrast", 8, false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 8, true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 16, true},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 32, true},
      {"Mesa Intel(R) HD Graphics (ILK)", 2, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SmoothEdges::Worthwhile(c.renderer, c.maxSamples), c.smooth)
        << "\"" << c.renderer << "\" with " << c.maxSamples << " samples";
  }
}

// A single-sample colour buffer standing in for the window.
class WindowStandIn {
 public:
  WindowStandIn(int w, int h) : w_(w), h_(h) {
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(2, rb_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb_[0]);
    // Depth and stencil are attached too, because with smoothing off the renderer draws straight
    // into this framebuffer.
    glBindRenderbuffer(GL_RENDERBUFFER, rb_[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb_[1]);
  }
  ~WindowStandIn() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(2, rb_);
    glDeleteFramebuffers(1, &fbo_);
  }
  // A copy would delete the same GL names a second time in its destructor.
  WindowStandIn(const WindowStandIn&) = delete;
  WindowStandIn& operator=(const WindowStandIn&) = delete;
  GLuint Id() const { return fbo_; }
  Frame Read() const {
    Frame f;
    f.w = w_;
    f.h = h_;
    // Bound here explicitly, so the read does not depend on which framebuffer End left bound.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    ReadPixels(0, 0, w_, h_, f.rgba);
    return f;
  }

 private:
  int w_, h_;
  GLuint fbo_ = 0;
  GLuint rb_[2] = {};
};

class SmoothEdgesFrame : public RenderTest {
 protected:
  Frame Draw(SmoothEdges& smooth, const WindowStandIn& window, const Scene& scene) {
    smooth.Begin(540, 960, window.Id());
    renderer_->Render(scene, LetterboxViewport(540, 960));
    smooth.End();
    return window.Read();
  }
};

int DistinctColours(const Frame& f) {
  std::set<std::uint32_t> seen;
  // Alpha is left out and each pixel is packed into one number: 1, 2, 3 becomes 0x010203. The i +
  // 3 bound keeps the reads inside the array.
  for (std::size_t i = 0; i + 3 < f.rgba.size(); i += 4)
    seen.insert(std::uint32_t(f.rgba[i]) << 16 | std::uint32_t(f.rgba[i + 1]) << 8 | f.rgba[i + 2]);
  return static_cast<int>(seen.size());
}

TEST_F(SmoothEdgesFrame, ThroughTheBufferTheFrameIsTheSameWithSofterEdges) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  SmoothEdges plain(false), smooth(true);
  const Frame direct = Draw(plain, window, *t.scene);
  const Frame soft = Draw(smooth, window, *t.scene);
  // Checked after drawing, since Begin is what finds out whether the GL refuses the buffer. With
  // smoothing off both frames would be drawn the same way and the comparisons below would mean
  // nothing.
  ASSERT_TRUE(smooth.Enabled()) << "the software GL of the tests takes a 4-sample buffer";
  EXPECT_GT(CountPixels(soft, IsBoxPurple).count, 1500) << "the box reaches the window";
  int differ = 0, far = 0;
  for (int y = 0; y < direct.h; ++y)
    for (int x = 0; x < direct.w; ++x) {
      const Pixel a = direct.At(x, y), b = soft.At(x, y);
      // The largest difference of the three channels; a difference of 1 is tolerated, so 200, 100,
      // 50 against 200, 101, 50 does not count as changed.
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differ += d > 1;
      // The border tests come first because the lambda reads one pixel to each side; border pixels
      // therefore never count as far.
      far += d > 1 && x > 0 && y > 0 && x + 1 < direct.w && y + 1 < direct.h && [&] {
        // Off an edge: every neighbour of the direct frame has this pixel's colour.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const Pixel n = direct.At(x + dx, y + dy);
            if (n.r != a.r || n.g != a.g || n.b != a.b) return false;
          }
        return true;
      }();
    }
  EXPECT_GT(differ, 100) << "edges are softened";
  // A twentieth of 540 x 960 is 25920 pixels.
  EXPECT_LT(differ, direct.w * direct.h / 20) << "only along edges";
  EXPECT_LT(far, differ / 10) << "pixels away from every edge keep their colour";
  EXPECT_GT(DistinctColours(soft), DistinctColours(direct)) << "blends along the edges";
}

TEST_F(SmoothEdgesFrame, AFrameOfNoSizeIsDrawnStraightAndTheBuffersOlderFrameStaysOut) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  SmoothEdges smooth(true);
  ASSERT_GT(CountPixels(Draw(smooth, window, *t.scene), IsBoxPurple).count, 1500)
      << "a smoothed frame with the box";
  // The window shrinks to nothing for a frame (minimised): nothing is smoothed, and what is
  // drawn straight into the window is what it keeps.
  t.box->SetActive(false);
  EXPECT_TRUE(smooth.Begin(0, 0, window.Id())) << "nothing is refused";
  renderer_->Render(*t.scene, LetterboxViewport(540, 960));
  smooth.End();
  EXPECT_EQ(CountPixels(window.Read(), IsBoxPurple).count, 0)
      << "the older frame in the buffer, box and all, is not resolved over it";
  EXPECT_TRUE(smooth.Enabled()) << "and smoothing goes on once the window has a size again";
}

TEST_F(SmoothEdgesFrame, ABufferTheGlRefusesIsReportedAndTheFrameGoesStraightToTheWindow) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  GLint most = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
  LogCapture log;
  SmoothEdges smooth(true);
  // One pixel beyond the limit that the GL itself reports, so the refusal does not depend on the
  // machine.
  EXPECT_FALSE(smooth.Begin(most + 1, 16, window.Id())) << "a buffer larger than the GL allows";
  // Each glGetError call clears one recorded error, so the loop runs until none is left and the
  // provoked ones do not reach later checks.
  while (glGetError() != GL_NO_ERROR) {
  }
  EXPECT_FALSE(smooth.Enabled()) << "smoothing is off from then on";
  EXPECT_TRUE(log.Contains("RENDER: no multisampled buffer of " + std::to_string(most + 1) +
                           "x16 pixels; edges are drawn without smoothing"))
      << "one line says so";
  // The same object is used again at a size the GL would accept, to show that drawing still works
  // with smoothing off.
  const Frame f = Draw(smooth, window, *t.scene);
  EXPECT_GT(CountPixels(f, IsBoxPurple).count, 1500) << "and the frame still reaches the window";
}

}  // namespace
}  // namespace prank::test
