// A frame of level 1 in steady state allocates nothing: the victim patrols and turns, its cone
// searches and is redrawn, the rigs are posed and the prankster walks under the stick.
#include <gtest/gtest.h>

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
  {
    const test::AllocationCount count;
    for (int i = 0; i < 600; ++i) host.Frame(1.0f / 60.0f);  // ten seconds: more than a patrol loop
    allocations = count.Allocations();
  }
  EXPECT_EQ(allocations, 0) << "heap allocations in 600 steady frames of level 1";
}

}  // namespace
}  // namespace prank
