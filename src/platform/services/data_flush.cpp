/*
 * Keeps one process-wide callback that SetDataFlush replaces and DataWritten runs, doing nothing
 * while it is empty.
 */
#include "platform/services/data_flush.h"

#include <utility>

namespace prank {

namespace {

std::function<void()>& Flush() {
  static std::function<void()> flush;
  return flush;
}

}  // namespace

void SetDataFlush(std::function<void()> flush) {
  Flush() = std::move(flush);
}

void DataWritten() {
  if (Flush()) Flush()();
}

}  // namespace prank
