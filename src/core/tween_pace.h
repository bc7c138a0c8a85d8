// TweenPace and TimedTween: the ratio that grows by frame delta / time each step, and the step
// loop the timed routines of LerpFunctions share; a time of 0 or less jumps to the end.
#pragma once

#include <cmath>

#include "core/frame_routine.h"
#include "core/math.h"
#include "platform/scene/handle.h"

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

// The loop of a timed tween on a Target held by handle. Derived supplies
//   void Capture(Target&)            the start values, in the first step;
//   bool Ended(Target&)              the end tests, made every step before the write;
//   void Apply(Target&, float ratio) the write;
// and may supply void Announce(), run once at the start even if the target is already gone.
// A target that is gone ends the routine at its next step, before anything is read.
template <class Derived, class Target>
class TimedTween : public FrameRoutine {
 public:
  TimedTween(Target& target, float time) : target_(target), time_(time) {}

  Wait Step(const FrameClock& clock) final {
    Derived& self = static_cast<Derived&>(*this);
    Target* t = target_.Get();
    if (!started_) {
      started_ = true;
      self.Announce();
      if (!t) return Wait::Done();
      pace_.Begin(time_);
      self.Capture(*t);
    }
    if (!t || self.Ended(*t)) return Wait::Done();
    pace_.Advance(clock.deltaTime);
    self.Apply(*t, pace_.ratio);
    return pace_.instant ? Wait::Done() : Wait::NextFrame();
  }

  void Announce() {}

 protected:
  float Ratio() const { return pace_.ratio; }

 private:
  Ref<Target> target_;
  float time_;
  bool started_ = false;
  TweenPace pace_;
};

}  // namespace prank
