// Bullet's blocks come back to the pool and are handed out again: a second world like the first
// takes nothing more from the C allocator.
#include "platform/physics/bullet_pool.h"

#include <gtest/gtest.h>

#include "platform/physics/physics_fixture.h"

namespace prank::test {
namespace {

// Blocks in use: Bullet keeps a few of its own for the whole run once it has run at all.
std::size_t InUse(const physics::BulletPoolCounts& c) {
  return c.taken - c.free;
}

// Plays a room for a while; answers the blocks in use while it stood.
std::size_t PlayARoom() {
  Room room;
  room.AddBoxBody("Crate", {1, 3, 0}, {1, 1, 1});
  room.Walk({2, 0, 0}, 90);  // the prankster runs into the wall, the crate falls on the floor
  return InUse(physics::BulletPoolNow());
}

TEST(BulletPoolTest, ASecondWorldReusesTheBlocksOfTheFirst) {
  const physics::BulletPoolCounts before = physics::BulletPoolNow();
  const std::size_t playing = PlayARoom();
  const physics::BulletPoolCounts first = physics::BulletPoolNow();
  ASSERT_GT(playing, InUse(before) + 10) << "the world's Bullet objects come from the pool";
  EXPECT_LE(InUse(first), InUse(before) + 2) << "a world that is gone gives its blocks back";
  PlayARoom();
  const physics::BulletPoolCounts second = physics::BulletPoolNow();
  EXPECT_EQ(second.taken, first.taken) << "the same room again takes no new blocks";
  EXPECT_EQ(InUse(second), InUse(first)) << "and gives them all back";
}

}  // namespace
}  // namespace prank::test
