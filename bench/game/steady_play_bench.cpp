// Headless steady play of level 1: the stick held so the prankster walks along the front wall
// while the victim patrols and its cone searches. Prints game seconds per wall second, the
// per-frame median and 95th percentile, and the heap blocks handed out per frame. Then every
// level's win script from its load to the finish screen, the frames with events among them:
// the frames' median, 95th percentile and slowest, and the heap blocks handed out.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/game_report.h"
#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/host/event_feeder.h"
#include "platform/app/host/game_host.h"
#include "platform/app/input/input_script.h"
#include "support/counting_allocator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kGoalGameSecondsPerSecond = 1000.0;
// The finish screen shows two seconds after the prank press (four in level 1) and slides in.
constexpr double kAfterLastTap = 7.0;

// Plays level n's win script on a fresh host, adding each frame's microseconds to us; the heap
// blocks handed out during its frames, or -1 when the level or its script does not open.
long WinScriptFrames(int n, std::vector<double>& us) {
  const std::string source = PRANK_SOURCE_DIR;
  prank::HostConfig config =
      prank::ShippedGameConfig("/tmp/prank-bench-win-" + std::to_string(n), {1080, 1920});
  config.sceneDir = source + "/assets/scenes";
  config.rigDir = source + "/assets/rigs";
  std::string error;
  auto host = prank::GameHost::Create(std::move(config), error);
  prank::InputScript script;
  const std::string path = source + "/tests/game/level" + std::to_string(n) + "/win.txt";
  if (!host || !OpenStartLevel(*host, n) || !prank::LoadInputScript(path, script, error)) {
    std::fprintf(stderr, "bench_steady_play: level %d: %s\n", n, error.c_str());
    return -1;
  }
  prank::GameHooks hooks;
  hooks.findWidget = [](prank::Scene& s, std::string_view name) { return FindWidget(s, name); };
  prank::EventFeeder feeder(*host, hooks);
  if (script.screen) feeder.ScaleFrom(*script.screen);
  const double end = (script.events.empty() ? 0.0 : script.events.back().time) + kAfterLastTap;
  std::size_t next = 0;
  const prank::test::AllocationCount count;
  while (host->Director().GameTime() < end) {
    const auto t0 = Clock::now();
    const double now = host->Director().GameTime();
    while (next < script.events.size() && script.events[next].time <= now + 1e-9) {
      if (!feeder.Feed(script.events[next], now, error))
        std::fprintf(stderr, "bench_steady_play: level %d: %s\n", n, error.c_str());
      ++next;
    }
    host->Frame(kDt);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  return count.Mallocs();
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 6000;
  prank::RegisterGameTypes();
  prank::HostConfig config = prank::ShippedGameConfig("/tmp/prank-bench-steady", {720, 1280});
  config.sceneDir = std::string(PRANK_SOURCE_DIR) + "/assets/scenes";
  config.rigDir = std::string(PRANK_SOURCE_DIR) + "/assets/rigs";
  std::string error;
  auto host = prank::GameHost::Create(std::move(config), error);
  if (!host || !OpenStartLevel(*host, 1)) {
    std::fprintf(stderr, "bench_steady_play: level 1 did not open: %s\n", error.c_str());
    return 1;
  }
  host->Pointers().Push({prank::PointerEvent::Kind::Down, {540, 300}});
  host->Pointers().Push({prank::PointerEvent::Kind::Move, {500, 300}});
  for (int i = 0; i < 240; ++i) host->Frame(kDt);

  std::vector<double> us(static_cast<std::size_t>(frames));
  long mallocs = 0;
  const auto start = Clock::now();
  {
    const prank::test::AllocationCount count;
    for (double& t : us) {
      const auto t0 = Clock::now();
      host->Frame(kDt);
      t = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
    }
    mallocs = count.Mallocs();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::sort(us.begin(), us.end());
  const double gamePerWall = frames * kDt / wall;
  std::printf(
      "steady_play frames=%d game_s_per_wall_s=%.0f p50_us=%.1f p95_us=%.1f "
      "mallocs_per_frame=%.4f\n",
      frames, gamePerWall, us[us.size() / 2], us[us.size() * 95 / 100],
      static_cast<double>(mallocs) / frames);
  std::printf("game seconds per wall second %.2fx the goal of %.0f\n",
              gamePerWall / kGoalGameSecondsPerSecond, kGoalGameSecondsPerSecond);

  // One game at a time: the level's behaviours register as their classes' instances.
  host.reset();
  std::vector<double> win;
  win.reserve(24000);
  long winMallocs = 0;
  for (int n = 1; n <= 11; ++n) {
    const long blocks = WinScriptFrames(n, win);
    if (blocks < 0) return 1;
    winMallocs += blocks;
  }
  std::sort(win.begin(), win.end());
  std::printf("win_scripts levels=11 frames=%zu p50_us=%.1f p95_us=%.1f max_us=%.1f mallocs=%ld\n",
              win.size(), win[win.size() / 2], win[win.size() * 95 / 100], win.back(), winMallocs);
  return 0;
}
