// RandomSource: the game's random numbers, seeded so headless runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>

#include "core/math.h"

namespace prank {

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 12345u) : engine_(seed) {}
  float Range01() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }
  // A uniformly drawn point inside the unit sphere (rejection sampling).
  Vec3 InsideUnitSphere() {
    for (;;) {
      const Vec3 p{Range01() * 2.0f - 1.0f, Range01() * 2.0f - 1.0f, Range01() * 2.0f - 1.0f};
      if (SqrLength(p) <= 1.0f) return p;
    }
  }

 private:
  std::mt19937 engine_;
};

}  // namespace prank
