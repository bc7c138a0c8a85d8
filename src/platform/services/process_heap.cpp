#include "platform/services/process_heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace prank {

void TuneHeapForSoftwareGl() {
#if defined(__GLIBC__)
  // A software GL allocates the bins of every frame anew and frees them once the frame is
  // shown; by default the heap is then handed back to the system and faulted in again on the
  // next frame, which costs more than drawing the frame. Keep freed memory for reuse instead.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
}

void ReleaseFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace prank
