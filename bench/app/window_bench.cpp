// Measures the windowed game against an empty SDL + OpenGL window of the same size and kind: the
// frame times (mean, median, 95th percentile, from the start of one frame to the start of the
// next), the time from launch to the first frame shown, and peak memory. One process per mode,
// so start-up and memory are each the mode's own:
//   empty FRAMES     a window cleared and shown as a plain SDL + GL program does
//   level FRAMES     level 1 standing still, drawn as the game draws it (only what changed)
//   whole FRAMES     level 1 standing still, every frame drawn whole (what a moving camera costs)
//   script N         level N played through tests/game/levelN/win.txt at the fixed step, the
//                    prank scene and a little of the finish screen included, as a player sees it
// Both windows are opened as the game opens its own; the level is drawn through WindowFrame
// (smooth edges where the GL is a graphics card's, only what changed redrawn where the frame is
// kept). "smooth" as a third argument draws both through the multisampled buffer whatever the
// GL. The level starts as the game starts (StartWindowed); its atlas cache lives in
// /tmp/prank-bench-window, so the first run after a change of fonts or cache format renders the
// atlases and later runs read them.
#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "platform/app/drivers/window.h"
#include "platform/app/drivers/windowed_start.h"
#include "platform/app/host/frame_loop.h"
#include "platform/app/host/game_host.h"
#include "platform/app/host/script_player.h"
#include "platform/app/input/input_script.h"
#include "platform/audio/mixer_audio.h"
#include "platform/render/frame/renderer.h"
#include "platform/render/frame/window_frame.h"
#include "platform/services/log.h"
#include "platform/services/process_heap.h"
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

// The frame time that a share q of the frames (0..1) take at most.
double Quantile(std::vector<double> ms, double q) {
  if (ms.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1) + 0.5);
  std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(k), ms.end());
  return ms[k];
}

}  // namespace

int main(int argc, char** argv) {
  prank::TuneHeapForSoftwareGl();  // as the game's process starts
  const std::string mode = argc > 1 ? argv[1] : "empty";
  const bool script = mode == "script";
  const bool whole = mode == "whole";
  const bool level = mode == "level" || whole || script;
  if (!level && mode != "empty") {
    std::fprintf(stderr, "bench_window: mode %s is none of empty, level, whole, script\n",
                 mode.c_str());
    return 2;
  }
  const int levelNumber = script ? (argc > 2 ? std::atoi(argv[2]) : 1) : 1;
  int frames = !script && argc > 2 ? std::atoi(argv[2]) : 300;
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
  const prank::GameHooks hooks = prank::ShippedGameHooks(log);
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
    steps.hooks = hooks;
    steps.level = levelNumber;
    game = prank::StartWindowed(steps, &spent);
    if (!game.renderer) return 1;
    if (!game.host) {
      std::fprintf(stderr, "bench_window: level %d did not open\n", levelNumber);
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
  // A script plays from the first frame on, its events fed as the window driver feeds them.
  std::optional<prank::ScriptPlayer> player;
  std::optional<prank::FrameLoop> loop;
  if (script) {
    prank::Options o;
    o.inputFile = std::string(PRANK_SOURCE_DIR) + "/tests/game/level" +
                  std::to_string(levelNumber) + "/win.txt";
    prank::InputScript events;
    player.emplace(*host, hooks);
    if (!player->Open(o, error) || !prank::LoadInputScript(o.inputFile, events, error)) {
      std::fprintf(stderr, "bench_window: %s\n", error.c_str());
      return 1;
    }
    // Through the script, the prank scene and a little of the finish screen after it.
    const double seconds = (events.events.empty() ? 0.0 : events.events.back().time) + 6.0;
    frames = static_cast<int>(seconds * 60.0);
    loop.emplace(*host, 1.0f / 60.0f, &*player);
  }
  long played = 0;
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
      if (loop) {
        loop->RunTo(++played);
      } else {
        host->Frame(1.0f / 60.0f);
      }
      logicMs += MsSince(t);
      t = Clock::now();
      renderer->Render(*host->Director().Current(), prank::Viewport{0, 0, w, h},
                       whole ? prank::LastFrame::Gone : smooth.Last());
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
  const double firstDrawMs = drawMs;  // mostly the GL compiling what the frame first uses
  // A script is timed from its first frame on (its start is part of play); the others after a
  // warm-up.
  if (!script) {
    for (int i = 0; i < 30; ++i) frame();
    glFinish();
  }
  logicMs = drawMs = swapMs = 0.0;
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(frames));
  const auto t0 = Clock::now();
  const double cpu0 = CpuMs();
  auto start = t0;
  for (int i = 0; i < frames; ++i) {
    frame();
    const auto end = Clock::now();
    frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    start = end;
  }
  glFinish();
  const double meanMs = MsSince(t0) / frames;
  const double cpuMs = (CpuMs() - cpu0) / frames;
  std::printf(
      "%s%s frame_ms=%.3f median_ms=%.3f p95_ms=%.3f frames=%d first_frame_ms=%.1f peak_rss_kb=%ld "
      "window_ms=%.1f renderer_ms=%.1f "
      "scene_ms=%.1f scene_wait_ms=%.1f first_draw_ms=%.1f samples=%d logic_ms=%.3f draw_ms=%.3f "
      "swap_ms=%.3f cpu_ms=%.3f\n",
      mode.c_str(), script ? std::to_string(levelNumber).c_str() : "", meanMs,
      Quantile(frameMs, 0.5), Quantile(frameMs, 0.95), frames, firstFrameMs, PeakRssKb(), windowMs,
      rendererMs, sceneMs, sceneWaitMs, firstDrawMs, samples, logicMs / frames, drawMs / frames,
      swapMs / frames, cpuMs);
  loop.reset();
  player.reset();
  game.host.reset();
  game.renderer.reset();
  smooth = prank::WindowFrame(false);  // its GL objects go while the context is there
  SDL_GL_DeleteContext(gl.context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
