// A frame of level 1 in steady state allocates nothing: the victim patrols and turns, its cone
// searches and is redrawn, the rigs are posed and the prankster walks under the stick.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/register_game_types.h"
#include "platform/app/game_host.h"
#include "support/counting_allocator.h"

namespace prank {
namespace {

namespace fs = std::filesystem;

TEST(SteadyFrame, Level1FramesAllocateNothing) {
  RegisterGameTypes();
  const fs::path data = fs::temp_directory_path() / ("prank-steady-" + std::to_string(::getpid()));
  fs::remove_all(data);
  HostConfig config = ShippedGameConfig(data.string(), {1080, 1920});
  config.sceneDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "scenes";
  config.rigDir = fs::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
  std::string error;
  std::unique_ptr<GameHost> host = GameHost::Create(std::move(config), error);
  ASSERT_TRUE(host) << error;
  ASSERT_TRUE(host->OpenStartScene(1)) << "level 1 opens";
  // Hold the stick a little to the left, so the prankster walks along the front wall, away from
  // the victim, the whole time; everything reaches its working size in the first seconds.
  host->Pointers().Push({PointerEvent::Kind::Down, {540, 300}});
  host->Pointers().Push({PointerEvent::Kind::Move, {500, 300}});
  for (int i = 0; i < 240; ++i) host->Frame(1.0f / 60.0f);

  long allocations = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 600; ++i)
      host->Frame(1.0f / 60.0f);  // ten seconds: more than a patrol loop
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames of level 1";
  host.reset();
  fs::remove_all(data);
}

}  // namespace
}  // namespace prank
