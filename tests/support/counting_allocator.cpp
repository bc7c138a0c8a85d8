/*
 * Replaces the program's operator new and delete, and without the address sanitizer also the C
 * allocation functions, with versions that count calls while an AllocationCount is alive. operator
 * new adds to one counter and then takes its memory from malloc or posix_memalign, whose calls
 * feed the second counter. With the sanitizer, a hook feeds that second counter instead. The
 * switch and the counters are shared by the whole process, so other threads are counted too and
 * counts must not overlap.
 */
#include "support/counting_allocator.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's hook for every block it hands out (GCC ships no header for it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
std::atomic<long> mallocs{0};

// Runs inside malloc itself, so it must not allocate, or it would call itself without end.
void CountMalloc() {
  if (counting.load(std::memory_order_relaxed)) mallocs.fetch_add(1, std::memory_order_relaxed);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer owns malloc; it reports every block it hands out, from C and C++ alike.
void OnSanitizerMalloc(const volatile void*, std::size_t) {
  CountMalloc();
}
void OnSanitizerFree(const volatile void*) {}
// Initialising this constant installs the hooks during program start-up; its value is not needed.
const int kHooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(&OnSanitizerMalloc, &OnSanitizerFree);
#endif

// A zero size becomes 1 because malloc(0) may return null, which would look like running out of
// memory. One plain new counts once in each counter.
void* Allocate(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  void* p = nullptr;
  // posix_memalign refuses alignments smaller than a pointer, so on a 64-bit system a request for
  // 4 is raised to 8.
  const std::size_t a = std::max(static_cast<std::size_t>(align), sizeof(void*));
  if (posix_memalign(&p, a, size ? size : 1) == 0) return p;
  throw std::bad_alloc();
}

}  // namespace

namespace prank::test {

AllocationCount::AllocationCount() {
  // Both counters are cleared before counting is switched on. A second object made while the first
  // is alive would wipe the first one's counts.
  allocations = 0;
  mallocs = 0;
  counting = true;
}
AllocationCount::~AllocationCount() {
  counting = false;
}
long AllocationCount::Allocations() const {
  return allocations.load();
}
long AllocationCount::Mallocs() const {
  return mallocs.load();
}

}  // namespace prank::test

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
  return AllocateAligned(size, align);
}
// The nothrow forms too: libraries that use them (the GL driver's compiler) must pair them with
// the deletes above.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // The function is noexcept, so an escaping bad_alloc would end the program; failure becomes null
  // as nothrow callers expect.
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
// Every form of new above gets its block from malloc or posix_memalign, and free accepts both, so
// the deletes can ignore size and alignment.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

#if !defined(__SANITIZE_ADDRESS__)
// The C allocator's entry points, counted and handed to glibc's own: every library's
// allocations (Bullet, the C library, drivers) pass through them, not only operator new.
extern "C" {
// The wrappers below must call these names; calling malloc from inside malloc would recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);

void* malloc(std::size_t size) {
  CountMalloc();
  return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
  CountMalloc();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
  // Counts once per call, even when the block is resized in place.
  CountMalloc();
  return __libc_realloc(p, size);
}
void* memalign(std::size_t align, std::size_t size) {
  CountMalloc();
  return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
  CountMalloc();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  CountMalloc();
  void* p = __libc_memalign(align, size);
  // Failure is reported through the return value, and the caller's pointer is written only on
  // success.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
#endif
