// TimedTween: the step loop the timed routines of LerpFunctions share, on a target held by
// handle, paced by TweenPace; a target that is gone ends the routine quietly.
#pragma once

#include "core/frame_routine.h"
#include "core/tween_pace.h"
#include "platform/scene/handle.h"

namespace prank {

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
