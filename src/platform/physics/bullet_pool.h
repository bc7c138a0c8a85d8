// BulletPool: Bullet's heap blocks come from free lists of power-of-two sizes that keep what
// Bullet frees, so steady play recycles the blocks of its trees and pairs instead of calling
// malloc.
#pragma once

#include <cstddef>

namespace prank::physics {

// Routes Bullet's allocations through the pool; the first call does it, later calls nothing.
// Must run before Bullet allocates anything (the world's constructor calls it first).
void InstallBulletPool();

// Tops the free lists up, at a level's load, to a few blocks of every size (dozens of the small
// ones), so that the first contacts, islands and solver rows of its play take blocks from the
// lists instead of calling malloc. Blocks already free count.
void ReserveBulletBlocks();

// Blocks the pool has taken from the C allocator so far, and how many of them are free now.
struct BulletPoolCounts {
  std::size_t taken = 0;
  std::size_t free = 0;
};
BulletPoolCounts BulletPoolNow();

}  // namespace prank::physics
