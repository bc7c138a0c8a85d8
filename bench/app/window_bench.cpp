// Measures the windowed game against an empty SDL + OpenGL window of the same size and kind: the
// mean frame time, the time from launch to the first frame shown, and peak memory. One process
// per mode ("empty" or "level"), so start-up and memory are each the mode's own. Both windows
// are opened as the game opens its own. The level is drawn as the game draws it (WindowFrame:
// smooth edges where the GL is a graphics card's, and only what changed redrawn where the frame
// is kept); the empty window is cleared and shown as a plain SDL + GL program does. "smooth" as
// a third argument draws both through the multisampled buffer whatever the GL. The
// level starts as the game starts (StartWindowed); its atlas cache lives in
// /tmp/prank-bench-window, so the first run after a change of fonts or cache format renders the
// atlases and later runs read them.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "game/game_report.h"
#include "platform/app/game_host.h"
#include "platform/app/window.h"
#include "platform/app/windowed_start.h"
#include "platform/audio/mixer_audio.h"
#include "platform/render/renderer.h"
#include "platform/render/window_frame.h"
#include "platform/services/log.h"
#include "platform/services/sdl_haptics.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kLaunch = Clock::now();

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// Processor time of every thread of the process (the software GL's too), in ms.
double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const bool level = argc > 1 && std::strcmp(argv[1], "level") == 0;
  const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
  const bool forceSmooth = argc > 3 && std::strcmp(argv[3], "smooth") == 0;
  const int w = 720, h = 1280;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_window: SDL: %s\n", SDL_GetError());
    return 1;
  }
  std::string error;
  prank::GlWindow gl;
  double windowMs = 0.0;  // launch to the window and its context
  auto openWindow = [&]() -> std::optional<prank::Vec2> {
    gl = prank::OpenGlWindow("bench", 0, 0, w, h, SDL_WINDOW_OPENGL, error);
    windowMs = MsSince(kLaunch);
    if (!gl.window) {
      std::fprintf(stderr, "bench_window: %s\n", error.c_str());
      return std::nullopt;
    }
    SDL_GL_SetSwapInterval(0);
    return prank::Vec2{static_cast<float>(w), static_cast<float>(h)};
  };

  // The level starts the game's own way (StartWindowed, as the window driver does), with the
  // assets of this tree and a data folder of its own (whose atlas cache a first run fills).
  prank::WindowedGame game;
  prank::StartTimes spent;
  prank::LogCapture log;
  if (level) {
    const std::filesystem::path dataDir = "/tmp/prank-bench-window";
    prank::WindowedSteps steps;
    steps.atlases = prank::GameAtlasSources(dataDir);
    steps.openWindow = openWindow;
    steps.configure = [&](prank::Vec2 screen) {
      prank::HostConfig config;
      config.sceneDir = std::string(PRANK_SOURCE_DIR) + "/assets/scenes";
      config.rigDir = std::string(PRANK_SOURCE_DIR) + "/assets/rigs";
      config.dataDir = dataDir.string();
      config.screenSize = screen;
      // The devices the game opens before its first frame, as it opens them.
      config.haptics = std::make_unique<prank::SdlHaptics>();
      config.audio = std::make_unique<prank::MixerAudio>();
      return config;
    };
    steps.hooks = prank::ShippedGameHooks(log);
    steps.level = 1;
    game = prank::StartWindowed(steps, &spent);
    if (!game.renderer) return 1;
    if (!game.host) {
      std::fprintf(stderr, "bench_window: level 1 did not open\n");
      return 1;
    }
  } else if (!openWindow()) {
    return 1;
  }
  SDL_Window* window = gl.window;
  prank::WindowFrame smooth(forceSmooth || prank::WindowFrame::SmoothWorthwhileHere());
  const bool buffered = level || forceSmooth;
  const int samples = buffered && smooth.Smooth() ? prank::WindowFrame::kSamples : 0;
  const std::unique_ptr<prank::Renderer>& renderer = game.renderer;
  const std::unique_ptr<prank::GameHost>& host = game.host;
  // Where the level's start-up goes: the window and context, the renderer, the scene (on its
  // own thread beside the renderer; scene_wait is what the renderer then waited for it).
  const double rendererMs = spent.renderer;
  const double sceneMs = spent.scene;
  const double sceneWaitMs = spent.sceneWait;
  // Where a frame's time goes: the game's step, the GL calls that build the frame (vertex work
  // and binning happen here for a software GL), and the swap (rasterising and showing it).
  double logicMs = 0.0, drawMs = 0.0, swapMs = 0.0;
  auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    auto t = Clock::now();
    if (buffered) smooth.Begin(w, h);
    if (level) {
      host->Frame(1.0f / 60.0f);
      logicMs += MsSince(t);
      t = Clock::now();
      renderer->Render(*host->Director().Current(), prank::Viewport{0, 0, w, h}, smooth.Last());
    } else {
      glViewport(0, 0, w, h);
      glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (buffered) smooth.End();
    drawMs += MsSince(t);
    t = Clock::now();
    SDL_GL_SwapWindow(window);
    swapMs += MsSince(t);
  };
  frame();
  glFinish();
  const double firstFrameMs = MsSince(kLaunch);
  const double firstDrawMs = drawMs;     // mostly the GL compiling what the frame first uses
  for (int i = 0; i < 30; ++i) frame();  // warm up
  glFinish();
  logicMs = drawMs = swapMs = 0.0;
  const auto t0 = Clock::now();
  const double cpu0 = CpuMs();
  for (int i = 0; i < frames; ++i) frame();
  glFinish();
  const double meanMs = MsSince(t0) / frames;
  const double cpuMs = (CpuMs() - cpu0) / frames;
  std::printf(
      "%s frame_ms=%.3f first_frame_ms=%.1f peak_rss_kb=%ld window_ms=%.1f renderer_ms=%.1f "
      "scene_ms=%.1f scene_wait_ms=%.1f first_draw_ms=%.1f samples=%d logic_ms=%.3f draw_ms=%.3f "
      "swap_ms=%.3f cpu_ms=%.3f\n",
      level ? "level" : "empty", meanMs, firstFrameMs, PeakRssKb(), windowMs, rendererMs, sceneMs,
      sceneWaitMs, firstDrawMs, samples, logicMs / frames, drawMs / frames, swapMs / frames, cpuMs);
  game.host.reset();
  game.renderer.reset();
  smooth = prank::WindowFrame(false);  // its GL objects go while the context is there
  SDL_GL_DeleteContext(gl.context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
