// The C library's heap set up for a software GL when the process starts, and what worker
// threads freed given back once they are done.
#pragma once

namespace prank {

// Keeps freed memory for reuse instead of handing it back to the system after every frame (see
// process_heap.cpp). Called first thing when the process starts, before any thread takes memory,
// as it holds for the threads' heaps too.
void TuneHeapForSoftwareGl();
// Gives the free memory of every thread's heap back to the system, once. For a start whose
// worker threads are done: what they freed sits in heaps of their own that no other thread
// takes memory from.
void ReleaseFreedHeap();

}  // namespace prank
