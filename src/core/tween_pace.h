// TweenPace and TowardGoal: the ratio that grows by frame delta / time each step (a time of 0 or
// less jumps to the end), and the lerp that lands exactly on its goal once the ratio reaches 1.
#pragma once

#include <cmath>

#include "core/math.h"

namespace prank {

struct TweenPace {
  float ratio = 0.0f;
  float multiplier = 0.0f;
  // The time was 0, negative, not a number or so small that 1 / time overflows: the first
  // advance goes straight to ratio 1 and the routine ends after that write.
  bool instant = false;

  void Begin(float time) {
    ratio = 0.0f;
    multiplier = time > 0.0f ? 1.0f / time : 0.0f;
    instant = !(time > 0.0f) || !std::isfinite(multiplier);
    if (instant) multiplier = 0.0f;
  }
  void Advance(float deltaTime) { ratio = instant ? 1.0f : ratio + deltaTime * multiplier; }
};

// lerp(start, goal, ratio), except that a ratio of 1 or more gives the goal itself: in floats
// start + (goal - start) can miss the goal by a hair, and a fade that continues while it is short
// of its goal would then never end.
template <class V>
V TowardGoal(V start, V goal, float ratio) {
  return ratio >= 1.0f ? goal : Lerp(start, goal, ratio);
}

}  // namespace prank
