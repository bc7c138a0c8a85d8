// A frame of level 1 in steady state allocates nothing: the victim patrols and turns, its cone
// searches and is redrawn, the rigs are posed and the prankster walks under the stick; the level
// designer's overlay is described anew each frame without allocating either.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "game/level_overlay.h"
#include "platform/render/view/debug_overlay.h"
#include "support/counting_allocator.h"
#include "support/shipped_level.h"

namespace prank {
namespace {

TEST(SteadyFrame, Level1FramesAllocateNothing) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  GameHost& host = level.Host();
  // Hold the stick a little to the left, so the prankster walks along the front wall, away from
  // the victim, the whole time; everything reaches its working size in the first seconds.
  host.Pointers().Push({PointerEvent::Kind::Down, {540, 300}});
  host.Pointers().Push({PointerEvent::Kind::Move, {500, 300}});
  for (int i = 0; i < 240; ++i) host.Frame(1.0f / 60.0f);

  long allocations = 0;
  long mallocs = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 600; ++i) host.Frame(1.0f / 60.0f);  // ten seconds: more than a patrol loop
    allocations = count.Allocations();
    mallocs = count.Mallocs();
  }
  EXPECT_EQ(allocations, 0) << "operator new calls in 600 steady frames of level 1";
  EXPECT_EQ(mallocs, 0)
      << "blocks from the C allocator (Bullet, the C library) in 600 steady frames";
}

TEST(SteadyFrame, TheLevelOverlayIsDescribedEachFrameWithoutAllocating) {
  test::ShippedLevel level;
  ASSERT_TRUE(level.Open(1));
  GameHost& host = level.Host();
  DebugOverlay overlay;
  for (int i = 0; i < 120; ++i) host.Frame(1.0f / 60.0f);
  DescribeLevelOverlay(level.Current(), overlay);
  const auto labelled = [&overlay](std::string_view text) {
    return std::any_of(overlay.Labels().begin(), overlay.Labels().end(),
                       [text](const DebugOverlay::Label& l) { return l.Text() == text; });
  };
  EXPECT_TRUE(labelled("waits for Phone")) << "the lamp says what it waits for";
  EXPECT_TRUE(labelled("1") && labelled("2")) << "the route's points are numbered";
  EXPECT_TRUE(labelled("F1")) << "and the finish path's";
  EXPECT_TRUE(labelled("camera finish")) << "the camera's finish point is marked";

  long allocations = 0;
  {
    const test::AllocationCount count;
    for (int i = 0; i < 120; ++i) {
      host.Frame(1.0f / 60.0f);
      DescribeLevelOverlay(level.Current(), overlay);
    }
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations while the overlay is described for 120 frames";
}

}  // namespace
}  // namespace prank
