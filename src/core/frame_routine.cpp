#include "core/frame_routine.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A kept block is poisoned, so that a routine used after it was freed is still reported.
#define PRANK_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define PRANK_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define PRANK_POISON(p, n) ((void)(p), (void)(n))
#define PRANK_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace prank {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes are recycled; larger go to the heap

// Free blocks by size class. Each thread keeps its own (the game runs on one).
struct FreeLists {
  std::array<std::vector<void*>, kClasses> blocks;
  ~FreeLists() {
    for (std::size_t c = 0; c < kClasses; ++c) {
      for (void* b : blocks[c]) {
        PRANK_UNPOISON(b, (c + 1) * kGranule);
        ::operator delete(b);
      }
    }
  }
};

FreeLists& Lists() {
  thread_local FreeLists lists;
  return lists;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* FrameRoutine::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Lists().blocks[c];
    if (!list.empty()) {
      void* b = list.back();
      list.pop_back();
      PRANK_UNPOISON(b, (c + 1) * kGranule);
      return b;
    }
    return ::operator new((c + 1) * kGranule);
  }
  return ::operator new(size);
}

void FrameRoutine::ReserveBlocks(std::size_t blocks) {
  for (std::size_t c = 0; c < kClasses; ++c) {
    auto& list = Lists().blocks[c];
    list.reserve(list.size() + 2 * blocks);
    while (list.size() < blocks) {
      void* b = ::operator new((c + 1) * kGranule);
      PRANK_POISON(b, (c + 1) * kGranule);
      list.push_back(b);
    }
  }
}

void FrameRoutine::operator delete(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (c < kClasses) {
    auto& list = Lists().blocks[c];
    try {
      list.push_back(block);
      PRANK_POISON(block, (c + 1) * kGranule);
      return;
    } catch (...) {
      // No room to keep it: give it back to the heap instead.
    }
  }
  ::operator delete(block);
}

}  // namespace prank
