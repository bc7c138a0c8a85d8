#include "platform/physics/bullet_pool.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

namespace prank::physics {

namespace {

// Every block starts with a header that names its size class, kept 16 bytes so that what
// follows stays as aligned as malloc's own blocks.
constexpr std::size_t kHeader = 16;
constexpr int kMinShift = 5;   // 32 bytes
constexpr int kMaxShift = 16;  // 64 KB; larger blocks (the pools of a new world) go to malloc
constexpr int kClasses = kMaxShift - kMinShift + 1;
constexpr unsigned char kUnpooled = 0xff;

struct FreeBlock {
  FreeBlock* next;
};

struct Pool {
  std::mutex mutex;
  std::array<FreeBlock*, kClasses> lists{};
  std::size_t taken = 0;
  std::size_t free = 0;
};

Pool& ThePool() {
  // Never destroyed: Bullet objects of static lifetime may free blocks after main returns.
  static Pool* pool = new Pool;
  return *pool;
}

int ClassOf(std::size_t bytes) {
  int shift = kMinShift;
  while (shift <= kMaxShift && (std::size_t{1} << shift) < bytes) ++shift;
  return shift <= kMaxShift ? shift - kMinShift : -1;
}

void* Allocate(std::size_t size) {
  const std::size_t bytes = size + kHeader;
  const int c = ClassOf(bytes);
  unsigned char* block = nullptr;
  if (c < 0) {
    block = static_cast<unsigned char*>(std::malloc(bytes));
    if (!block) throw std::bad_alloc();
    block[0] = kUnpooled;
    return block + kHeader;
  }
  Pool& pool = ThePool();
  {
    const std::lock_guard<std::mutex> lock(pool.mutex);
    if (FreeBlock* f = pool.lists[static_cast<std::size_t>(c)]) {
      pool.lists[static_cast<std::size_t>(c)] = f->next;
      --pool.free;
      block = reinterpret_cast<unsigned char*>(f);
    } else {
      ++pool.taken;
    }
  }
  if (!block) {
    block = static_cast<unsigned char*>(std::malloc(std::size_t{1} << (c + kMinShift)));
    if (!block) throw std::bad_alloc();
  }
  block[0] = static_cast<unsigned char>(c);
  return block + kHeader;
}

void Release(void* p) {
  if (!p) return;
  unsigned char* block = static_cast<unsigned char*>(p) - kHeader;
  const unsigned char c = block[0];
  if (c == kUnpooled) {
    std::free(block);
    return;
  }
  Pool& pool = ThePool();
  const std::lock_guard<std::mutex> lock(pool.mutex);
  auto* f = reinterpret_cast<FreeBlock*>(block);
  f->next = pool.lists[c];
  pool.lists[c] = f;
  ++pool.free;
}

}  // namespace

void ReserveBulletBlocks() {
  Pool& pool = ThePool();
  const std::lock_guard<std::mutex> lock(pool.mutex);
  for (int c = 0; c < kClasses; ++c) {
    const std::size_t bytes = std::size_t{1} << (c + kMinShift);
    const std::size_t want = bytes <= 1024 ? 64 : bytes <= 8192 ? 8 : 2;
    std::size_t have = 0;
    for (FreeBlock* f = pool.lists[static_cast<std::size_t>(c)]; f && have < want; f = f->next)
      ++have;
    for (; have < want; ++have) {
      auto* f = static_cast<FreeBlock*>(std::malloc(bytes));
      if (!f) return;  // no room now: play takes blocks as it goes
      f->next = pool.lists[static_cast<std::size_t>(c)];
      pool.lists[static_cast<std::size_t>(c)] = f;
      ++pool.taken;
      ++pool.free;
    }
  }
}

void InstallBulletPool() {
  static std::once_flag once;
  std::call_once(once, [] {
    ThePool();
    btAlignedAllocSetCustom(&Allocate, &Release);
  });
}

namespace {
// Also at start-up, before main: nothing of Bullet's can be allocated outside the pool.
const bool kInstalledAtStart = (InstallBulletPool(), true);
}  // namespace

BulletPoolCounts BulletPoolNow() {
  Pool& pool = ThePool();
  const std::lock_guard<std::mutex> lock(pool.mutex);
  return {pool.taken, pool.free};
}

}  // namespace prank::physics
