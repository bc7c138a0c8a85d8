// What a player sees in the window is what a screenshot shows: a level played through its win
// script, drawn into a real window as the window driver draws it (only what changed, into the
// window's own buffer on a software GL), is the same pixels as the offscreen frame at the same
// moments: walls meeting at corners, characters' edges, the camera's flight and the prank.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "platform/app/drivers/window.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/script_player.h"
#include "platform/render/capture/offscreen_context.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/frame/window_frame.h"
#include "platform/services/log.h"
#include "support/gl_target.h"
#include "support/shipped_level.h"

namespace prank::test {
namespace {

constexpr int kW = 270, kH = 480;
// Game times of the frames compared: play, the prank's camera flight, the prank scene.
const std::vector<double> kMoments = {0.5, 4.0, 9.0, 12.5, 14.0, 17.0};

// Frames of level `number` at kMoments, its win script playing; drawn by `draw` once the game
// has reached each moment (`every` is called on every frame before that).
template <typename Every, typename Draw>
void Play(int number, Every every, Draw draw) {
  ShippedLevel level({static_cast<float>(kW), static_cast<float>(kH)});
  ASSERT_TRUE(level.Open(number)) << "level " << number << " opens";
  LogCapture log;
  const GameHooks hooks = ShippedGameHooks(log);
  ScriptPlayer player(level.Host(), hooks);
  Options o;
  o.inputFile = (std::filesystem::path(PRANK_SOURCE_DIR) / "tests" / "game" /
                 ("level" + std::to_string(number)) / "win.txt")
                    .string();
  std::string why;
  ASSERT_TRUE(player.Open(o, why)) << why;
  FrameLoop loop(level.Host(), 1.0f / 60.0f, &player);
  long f = 0;
  for (const double t : kMoments) {
    const long until = static_cast<long>(t * 60.0);
    while (f < until) {
      loop.RunTo(++f);
      if (f < until) every(level.Current(), f);
    }
    draw(level.Current(), f);
  }
}

TEST(WindowScreenshot, WindowShowsTheScreenshotsPixels) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (./test runs the suites under Xvfb)";
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::vector<std::vector<std::uint8_t>> shown;
  {
    std::string error;
    GlWindow gl =
        OpenGlWindow("window test", 0, 0, kW, kH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN, error);
    ASSERT_TRUE(gl.window) << error;
    SDL_GL_SetSwapInterval(0);
    {
      Renderer renderer;
      ASSERT_TRUE(renderer.Ready()) << "the window's shaders build";
      WindowFrame frame(WindowFrame::SmoothWorthwhileHere());
      const Viewport vp{0, 0, kW, kH};
      // Every frame drawn and shown as the window driver does; each moment's read from the back
      // buffer before it is shown, as the windowed --screenshot reads it.
      auto drawn = [&](const Scene& scene, bool read) {
        frame.Begin(kW, kH);
        renderer.Render(scene, vp, frame.Last());
        frame.End();
        if (read) {
          glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
          glReadBuffer(GL_BACK);
          std::vector<std::uint8_t>& rgba = shown.emplace_back();
          ReadPixels(0, 0, kW, kH, rgba);
        }
        SDL_GL_SwapWindow(gl.window);
      };
      Play(
          1, [&](const Scene& scene, long) { drawn(scene, false); },
          [&](const Scene& scene, long) { drawn(scene, true); });
    }
    SDL_GL_DeleteContext(gl.context);
    SDL_DestroyWindow(gl.window);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ASSERT_EQ(shown.size(), kMoments.size()) << "every moment was drawn in the window";

  std::string why;
  std::unique_ptr<OffscreenContext> context = OffscreenContext::Create(kW, kH, why);
  ASSERT_TRUE(context) << "no offscreen OpenGL: " << why;
  Renderer renderer;
  std::size_t k = 0;
  Play(
      1, [](const Scene&, long) {},
      [&](const Scene& scene, long f) {
        context->Bind();
        renderer.Render(scene, Viewport{0, 0, kW, kH});
        std::vector<std::uint8_t> shot;
        context->ReadPixels(shot);
        EXPECT_EQ(PixelsApart(shown[k], shot), 0)
            << "frame " << f << " (" << kMoments[k] << " s): the window's pixels unlike the "
            << "screenshot's";
        ++k;
      });
  EXPECT_EQ(k, kMoments.size()) << "every moment was compared";
}

}  // namespace
}  // namespace prank::test
