#include "platform/scene/handle.h"

namespace prank {

HandleTable::Id HandleTable::Register(void* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    slots_.emplace_back();
    index = static_cast<std::uint32_t>(slots_.size() - 1);
    // Room for every slot to be freed, made while slots are made (a level's load), so that
    // destroying an object during play allocates nothing.
    if (free_.capacity() < slots_.capacity()) free_.reserve(slots_.capacity());
  }
  slots_[index].target = target;
  return {index, slots_[index].generation};
}

void HandleTable::Unregister(Id id) {
  // A repeated Unregister stops here because the first raised the generation; otherwise the slot
  // would enter the free list twice and serve two targets.
  if (id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  Slot& s = slots_[id.index];
  s.target = nullptr;
  ++s.generation;
  free_.push_back(id.index);
}

HandleTable& HandleTable::Objects() {
  static HandleTable table;
  return table;
}

HandleTable& HandleTable::Components() {
  static HandleTable table;
  return table;
}

}  // namespace prank
