#include "platform/app/drivers/windowed_start.h"

#include <chrono>
#include <future>
#include <utility>

#include "platform/services/process_heap.h"

namespace prank {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

AtlasSources GameAtlasSources(const std::filesystem::path& dataDir) {
  AtlasSources sources;
  sources.cacheDir = dataDir / "cache";
  return sources;
}

WindowedGame StartWindowed(const WindowedSteps& steps, StartTimes* times) {
  StartTimes spent;
  WindowedGame game;
  AtlasWorker atlases(steps.atlases);

  auto t = Clock::now();
  const std::optional<Vec2> screen = steps.openWindow();
  spent.window = MsSince(t);
  if (!screen) {
    if (times) *times = spent;
    return game;
  }

  // Neither the devices the host opens nor loading the level need the window or GL: they run
  // while the renderer compiles its programs and uploads the atlases.
  std::future<std::unique_ptr<GameHost>> level =
      std::async(std::launch::async, [&steps, &spent, size = *screen]() {
        const auto start = Clock::now();
        std::unique_ptr<GameHost> host = StartGame(steps.configure(size), steps.hooks, steps.level);
        spent.scene = MsSince(start);
        return host;
      });
  t = Clock::now();
  game.renderer = std::make_unique<Renderer>(atlases.Take());
  spent.renderer = MsSince(t);
  t = Clock::now();
  game.host = level.get();
  spent.sceneWait = MsSince(t);
  // What the worker threads freed stays in their own heaps, where this thread would never use it
  // again: give it back before the first frame raises the peak.
  ReleaseFreedHeap();
  if (times) *times = spent;
  return game;
}

}  // namespace prank
