// BulletPool: Bullet's heap blocks come from free lists of power-of-two sizes that keep what
// Bullet frees, so steady play recycles the blocks of its trees and pairs instead of calling
// malloc.
#pragma once

#include <cstddef>

namespace prank::physics {

// Routes Bullet's allocations through the pool; the first call does it, later calls nothing.
// Must run before Bullet allocates anything (the world's constructor calls it first).
void InstallBulletPool();

// Blocks the pool has taken from the C allocator so far, and how many of them are free now.
struct BulletPoolCounts {
  std::size_t taken = 0;
  std::size_t free = 0;
};
BulletPoolCounts BulletPoolNow();

}  // namespace prank::physics
