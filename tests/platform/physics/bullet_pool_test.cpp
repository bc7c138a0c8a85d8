// Bullet's blocks come back to the pool and are handed out again: a second world like the first
// takes nothing more from the C allocator.
#include "platform/physics/bullet_pool.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace prank::test {
namespace {

void PlayARoom() {
  Room room;
  room.AddBoxBody("Crate", {1, 3, 0}, {1, 1, 1});
  room.Walk({2, 0, 0}, 90);  // the prankster runs into the wall, the crate falls on the floor
}

TEST(BulletPoolTest, ASecondWorldReusesTheBlocksOfTheFirst) {
  PlayARoom();
  const physics::BulletPoolCounts first = physics::BulletPoolNow();
  ASSERT_GT(first.taken, 0u) << "the world's Bullet objects come from the pool";
  EXPECT_EQ(first.free, first.taken) << "a world that is gone leaves every block free";
  PlayARoom();
  const physics::BulletPoolCounts second = physics::BulletPoolNow();
  EXPECT_EQ(second.taken, first.taken) << "the same room again takes no new blocks";
  EXPECT_EQ(second.free, second.taken) << "and gives them all back";
}

}  // namespace
}  // namespace prank::test
