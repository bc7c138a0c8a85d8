// Counts the program's heap allocations while a scope is open, so that a test can show that a
// per-frame path allocates nothing. The global operator new of the suite feeds it.
#pragma once

namespace prank::test {

class AllocationCount {
 public:
  AllocationCount();  // starts counting from zero
  ~AllocationCount();
  AllocationCount(const AllocationCount&) = delete;
  AllocationCount& operator=(const AllocationCount&) = delete;

  long Allocations() const;
};

}  // namespace prank::test
