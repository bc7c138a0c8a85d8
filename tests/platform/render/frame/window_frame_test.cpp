// The window's frame: which GLs get smooth edges, a frame resolved through the multisampled
// buffer (the same picture with softened edges), a buffer the GL refuses, and when what the
// frame is drawn into still holds the last one.
#include "platform/render/frame/window_frame.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "platform/services/log.h"
#include "render_fixture.h"
#include "support/gl_target.h"

namespace prank::test {
namespace {

TEST(WindowFrameChoice, GraphicsCardsWithFourSamplesGetThemSoftwareGlsDoNot) {
  struct Case {
    const char* renderer;
    int maxSamples;
    bool smooth;
  };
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
    EXPECT_EQ(WindowFrame::SmoothWorthwhile(c.renderer, c.maxSamples), c.smooth)
        << "\"" << c.renderer << "\" with " << c.maxSamples << " samples";
  }
}

// A single-sample colour buffer standing in for the window.
using WindowStandIn = GlTarget;

class WindowFrameTest : public RenderTest {
 protected:
  Frame Draw(WindowFrame& frame, const WindowStandIn& window, const Scene& scene) {
    frame.Begin(540, 960, window.Id());
    renderer_->Render(scene, LetterboxViewport(540, 960), frame.Last());
    frame.End();
    return Read(window);
  }
  static Frame Read(const WindowStandIn& window) {
    Frame f;
    f.w = window.Width();
    f.h = window.Height();
    f.rgba = window.Read();
    return f;
  }
};

int DistinctColours(const Frame& f) {
  std::set<std::uint32_t> seen;
  for (std::size_t i = 0; i + 3 < f.rgba.size(); i += 4)
    seen.insert(std::uint32_t(f.rgba[i]) << 16 | std::uint32_t(f.rgba[i + 1]) << 8 | f.rgba[i + 2]);
  return static_cast<int>(seen.size());
}

TEST_F(WindowFrameTest, ThroughTheBufferTheFrameIsTheSameWithSofterEdges) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  WindowFrame plain(false), smooth(true);
  const Frame direct = Draw(plain, window, *t.scene);
  const Frame soft = Draw(smooth, window, *t.scene);
  ASSERT_TRUE(smooth.Smooth()) << "the software GL of the tests takes a 4-sample buffer";
  EXPECT_GT(CountPixels(soft, IsBoxPurple).count, 1500) << "the box reaches the window";
  int differ = 0, far = 0;
  for (int y = 0; y < direct.h; ++y)
    for (int x = 0; x < direct.w; ++x) {
      const Pixel a = direct.At(x, y), b = soft.At(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differ += d > 1;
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
  EXPECT_LT(differ, direct.w * direct.h / 20) << "only along edges";
  EXPECT_LT(far, differ / 10) << "pixels away from every edge keep their colour";
  EXPECT_GT(DistinctColours(soft), DistinctColours(direct)) << "blends along the edges";
}

TEST_F(WindowFrameTest, AFrameOfNoSizeIsDrawnStraightAndTheBuffersOlderFrameStaysOut) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  WindowFrame smooth(true);
  ASSERT_GT(CountPixels(Draw(smooth, window, *t.scene), IsBoxPurple).count, 1500)
      << "a smoothed frame with the box";
  // The window shrinks to nothing for a frame (minimised): nothing is smoothed, and what is
  // drawn straight into the window is what it keeps.
  t.box->SetActive(false);
  EXPECT_TRUE(smooth.Begin(0, 0, window.Id())) << "nothing is refused";
  renderer_->Render(*t.scene, LetterboxViewport(540, 960), smooth.Last());
  smooth.End();
  EXPECT_EQ(CountPixels(Read(window), IsBoxPurple).count, 0)
      << "the older frame in the buffer, box and all, is not resolved over it";
  EXPECT_TRUE(smooth.Smooth()) << "and smoothing goes on once the window has a size again";
}

TEST_F(WindowFrameTest, ABufferTheGlRefusesIsReportedAndTheFrameGoesStraightToTheWindow) {
  WindowStandIn window(540, 960);
  TestScene t = BuildTestScene();
  GLint most = 0;
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
  LogCapture log;
  WindowFrame smooth(true);
  EXPECT_FALSE(smooth.Begin(most + 1, 16, window.Id())) << "a buffer larger than the GL allows";
  while (glGetError() != GL_NO_ERROR) {
  }
  EXPECT_FALSE(smooth.Smooth()) << "smoothing is off from then on";
  EXPECT_TRUE(log.Contains("RENDER: no multisampled buffer of " + std::to_string(most + 1) +
                           "x16 pixels; edges are drawn without smoothing"))
      << "one line says so";
  const Frame f = Draw(smooth, window, *t.scene);
  EXPECT_GT(CountPixels(f, IsBoxPurple).count, 1500) << "and the frame still reaches the window";
}

TEST_F(WindowFrameTest, WhatHoldsTheLastFrameIsToldAndAnythingElseIsNot) {
  WindowStandIn window(540, 960), other(540, 960);
  for (const bool smooth : {false, true}) {
    WindowFrame frame(smooth);
    auto next = [&](int w, int h, const WindowStandIn& target) {
      frame.Begin(w, h, target.Id());
      const LastFrame last = frame.Last();
      frame.End();
      return last;
    };
    const char* kind = smooth ? "the multisampled buffer" : "the window itself";
    EXPECT_EQ(next(540, 960, window), LastFrame::Gone) << kind << ": nothing drawn before";
    EXPECT_EQ(next(540, 960, window), LastFrame::Kept) << kind << ": the frame before is there";
    EXPECT_EQ(next(540, 900, window), LastFrame::Gone) << kind << ": a new size";
    EXPECT_EQ(next(540, 900, window), LastFrame::Kept) << kind << ": and kept at it";
    EXPECT_EQ(next(0, 0, window), LastFrame::Gone) << kind << ": a frame of no size";
    EXPECT_EQ(next(540, 900, window), LastFrame::Gone) << kind << ": after one of no size";
    if (smooth) continue;
    // A window whose back buffer does not keep its pixels once shown: another buffer, or the
    // same one cleared.
    EXPECT_EQ(next(540, 900, window), LastFrame::Kept) << "the window again";
    EXPECT_EQ(next(540, 900, other), LastFrame::Gone) << "another buffer of the same size";
    next(540, 900, window);
    window.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    EXPECT_EQ(next(540, 900, window), LastFrame::Gone) << "the window's buffer cleared";
    EXPECT_EQ(next(540, 900, window), LastFrame::Kept) << "and kept again after";
  }
}

TEST_F(WindowFrameTest, OnceTrustedTheMarkIsReadSeldomAndALostFrameIsStillNoticed) {
  WindowStandIn window(540, 960);
  WindowFrame frame(false);
  auto next = [&](bool lose) {
    frame.Begin(540, 960, window.Id());
    const LastFrame last = frame.Last();
    frame.End();
    if (lose) {  // the window shows the frame and hands back a buffer without it
      window.Bind();
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    return last;
  };
  next(false);
  for (int i = 0; i < WindowFrame::kTrusted; ++i) {
    ASSERT_EQ(next(false), LastFrame::Kept) << "kept frame " << i;
  }
  // From now on a buffer that stops keeping its frames is noticed at the next reading.
  int stale = 0;
  while (next(true) == LastFrame::Kept && stale <= WindowFrame::kSpotCheck) ++stale;
  EXPECT_LE(stale, WindowFrame::kSpotCheck) << "a lost frame is noticed within one spot check";
  // One that loses every frame is drawn whole; when it keeps them again, that is seen soon.
  for (int i = 0; i < 2 * WindowFrame::kGivenUp; ++i) {
    ASSERT_EQ(next(true), LastFrame::Gone) << "lost frame " << i;
  }
  int until = 0;
  while (next(false) == LastFrame::Gone && until <= 2 * WindowFrame::kSpotCheck) ++until;
  EXPECT_LE(until, WindowFrame::kSpotCheck + 1) << "kept frames are trusted again";
}

}  // namespace
}  // namespace prank::test
