// Headless steady play of level 1: the stick held so the prankster walks along the front wall
// while the victim patrols and its cone searches. Prints game seconds per wall second, the
// per-frame median and 95th percentile, and the heap blocks handed out per frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/register_game_types.h"
#include "game/start_level.h"
#include "platform/app/host/game_host.h"
#include "support/counting_allocator.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kGoalGameSecondsPerSecond = 1000.0;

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
  return 0;
}
