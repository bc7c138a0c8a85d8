// TweenPace: the progress of a timed tween, a ratio that grows by frame delta / time each step.
// Shared by the motion and fade routines of LerpFunctions; a time of 0 or less jumps to the end.
#pragma once

#include <cmath>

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

}  // namespace prank
