// Counts the program's heap allocations while a scope is open, so that a test can show that a
// per-frame path allocates nothing. The global operator new and the C allocator feed it.
#pragma once

namespace prank::test {

class AllocationCount {
 public:
  AllocationCount();  // starts counting from zero
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  long Allocations() const;  // calls of operator new
  long Mallocs() const;      // blocks the C allocator handed out, from any library
};

}  // namespace prank::test
