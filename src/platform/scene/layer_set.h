// Collision layers: each scene object sits on one layer (0 to 31); a LayerSet is a 32-bit mask
// with bit n for layer n, used by physics queries.
#pragma once

#include <cstdint>

namespace prank {

struct LayerSet {
  std::uint32_t mask = 0;

  static constexpr LayerSet All() { return {0xFFFFFFFFu}; }
  static constexpr LayerSet Of(int layer) { return {1u << static_cast<unsigned>(layer)}; }
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
  }
  friend constexpr bool operator==(LayerSet, LayerSet) = default;
};

}  // namespace prank
