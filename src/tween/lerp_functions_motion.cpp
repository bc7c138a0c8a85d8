// The motion routines of LerpFunctions: moves, turns and scales of a scene object's transform.
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "tween/lerp_functions.h"
#include "tween/timed_tween.h"

namespace prank {

namespace {

// Which part of the transform a routine reads and writes.
enum class Channel : std::uint8_t { LocalPosition, Position, LocalEuler, Euler, LocalScale };

Vec3 Read(const SceneObject& o, Channel channel) {
  switch (channel) {
    case Channel::LocalPosition:
      return o.LocalPosition();
    case Channel::Position:
      return o.Position();
    case Channel::LocalEuler:
      return o.LocalEulerAngles();
    case Channel::Euler:
      return o.EulerAngles();
    case Channel::LocalScale:
      return o.LocalScale();
  }
  return {};
}

void Write(SceneObject& o, Channel channel, Vec3 v) {
  switch (channel) {
    case Channel::LocalPosition:
      o.SetLocalPosition(v);
      return;
    case Channel::Position:
      o.SetPosition(v);
      return;
    case Channel::LocalEuler:
      o.SetLocalEulerAngles(v);
      return;
    case Channel::Euler:
      o.SetEulerAngles(v);
      return;
    case Channel::LocalScale:
      o.SetLocalScale(v);
      return;
  }
}

// Linear move, turn or scale that ends when the read value comes within accuracy of the goal
// (and, for the turns, at the step after the ratio reaches 0.999). The end value is not snapped.
class AccuracyTween final : public TimedTween<AccuracyTween, SceneObject> {
 public:
  struct Kind {
    Channel channel;
    bool ratioLimit;    // the turns stop once the ratio is no longer below 0.999
    bool wrapStartYaw;  // the camera turn starts a yaw above 300 from below 0 instead
  };

  AccuracyTween(SceneObject& target, Vec3 goal, float time, float accuracy, Kind kind)
      : TimedTween(target, time), goal_(goal), accuracy_(accuracy), kind_(kind) {}

  void Capture(SceneObject& o) {
    start_ = Read(o, kind_.channel);
    if (kind_.wrapStartYaw && start_.y > 300.0f) start_.y -= 360.0f;
  }
  bool Ended(SceneObject& o) const {
    return !(Distance(Read(o, kind_.channel), goal_) > accuracy_) ||
           (kind_.ratioLimit && !(Ratio() < 0.999f));
  }
  void Apply(SceneObject& o, float ratio) {
    Write(o, kind_.channel, TowardGoal(start_, goal_, ratio));
  }

 private:
  Vec3 goal_;
  float accuracy_;
  Kind kind_;
  Vec3 start_;
};

// Move that lands exactly on its goal when the ratio passes 1 and ends one step later; eased
// with the smoothstep applied twice, or linear (the victim's walk).
class GoalMove final : public TimedTween<GoalMove, SceneObject> {
 public:
  GoalMove(SceneObject& target, Vec3 to, float time, Channel channel, bool eased)
      : TimedTween(target, time), to_(to), channel_(channel), eased_(eased) {}

  void Capture(SceneObject& o) { from_ = Read(o, channel_); }
  bool Ended(SceneObject&) const { return !(Ratio() < 1.0f); }
  void Apply(SceneObject& o, float ratio) {
    const float r = eased_ ? SmoothStep01(SmoothStep01(ratio)) : ratio;
    Write(o, channel_, TowardGoal(from_, to_, r));
  }

 private:
  Vec3 to_;
  Channel channel_;
  bool eased_;
  Vec3 from_;
};

// Slides the local x alone; y and z are read afresh and written back as they are.
class MoveX final : public TimedTween<MoveX, SceneObject> {
 public:
  MoveX(SceneObject& target, float targetX, float time, float accuracy)
      : TimedTween(target, time), targetX_(targetX), accuracy_(accuracy) {}

  void Capture(SceneObject& o) { startX_ = o.LocalPosition().x; }
  bool Ended(SceneObject& o) const {
    return !(std::fabs(o.LocalPosition().x - targetX_) > accuracy_);
  }
  void Apply(SceneObject& o, float ratio) {
    Vec3 p = o.LocalPosition();
    p.x = TowardGoal(startX_, targetX_, ratio);
    o.SetLocalPosition(p);
  }

 private:
  float targetX_;
  float accuracy_;
  float startX_ = 0.0f;
};

// Linear move driven by the game clock; it ends when the clock reaches the start time + time,
// without a last write, so it stops short of the goal by one frame's distance.
class ClockMove final : public FrameRoutine {
 public:
  ClockMove(SceneObject& target, Vec3 endPos, float time)
      : target_(target), end_pos_(endPos), time_(time) {}

  Wait Step(const FrameClock& clock) override {
    SceneObject* o = target_.Get();
    if (!o) return Wait::Done();
    const float now = static_cast<float>(clock.gameTime);
    if (!started_) {
      started_ = true;
      TweenPace pace;
      pace.Begin(time_);
      instant_ = pace.instant;
      startime_ = now;
      speed_ = pace.multiplier;
      start_pos_ = o->LocalPosition();
      direction_ = end_pos_ - start_pos_;
    }
    if (SqrLength(o->LocalPosition() - end_pos_) < 1e-10f) return Wait::Done();
    if (instant_) {
      o->SetLocalPosition(end_pos_);
      return Wait::Done();
    }
    const float f = (now - startime_) * speed_;
    if (!(f < 1.0f)) return Wait::Done();
    o->SetLocalPosition(start_pos_ + direction_ * Clamp01(f));
    return Wait::NextFrame();
  }

 private:
  Ref<SceneObject> target_;
  Vec3 end_pos_;
  float time_;
  bool started_ = false;
  bool instant_ = false;
  float startime_ = 0.0f;
  float speed_ = 0.0f;
  Vec3 start_pos_;
  Vec3 direction_;
};

// Each frame closes the fraction speed of the remaining distance; no clock.
class FractionMove final : public FrameRoutine {
 public:
  FractionMove(SceneObject& target, Vec3 targetPos, float speed, float accuracy)
      : target_(target), targetPos_(targetPos), speed_(speed), accuracy_(accuracy) {}

  Wait Step(const FrameClock&) override {
    SceneObject* o = target_.Get();
    if (!o) return Wait::Done();
    const Vec3 p = o->LocalPosition();
    if (!(Distance(p, targetPos_) > accuracy_)) return Wait::Done();
    o->SetLocalPosition(Lerp(p, targetPos_, speed_));
    return Wait::NextFrame();
  }

 private:
  Ref<SceneObject> target_;
  Vec3 targetPos_;
  float speed_;
  float accuracy_;
};

// Shorter-way turn of the world Euler angles: each step closes the fraction ratio of the arc
// that remains from the angle it wrote last.
class ShortTurn final : public TimedTween<ShortTurn, SceneObject> {
 public:
  ShortTurn(SceneObject& target, Vec3 targetRotate, float time, float accuracy)
      : TimedTween(target, time), targetRotate_(targetRotate), accuracy_(accuracy) {}

  void Capture(SceneObject& o) { currentAngle_ = o.EulerAngles(); }
  // Goes on while the ratio is 0.999 or less, unlike the other turns.
  bool Ended(SceneObject& o) const {
    return !(Distance(o.EulerAngles(), targetRotate_) > accuracy_) || Ratio() > 0.999f;
  }
  void Apply(SceneObject& o, float ratio) {
    currentAngle_ = {LerpAngle(currentAngle_.x, targetRotate_.x, ratio),
                     LerpAngle(currentAngle_.y, targetRotate_.y, ratio),
                     LerpAngle(currentAngle_.z, targetRotate_.z, ratio)};
    o.SetEulerAngles(currentAngle_);
  }

 private:
  Vec3 targetRotate_;
  float accuracy_;
  Vec3 currentAngle_;
};

// One full turn about the world x axis in duration seconds, ending where it started. Past a
// pitch of 90 the scene graph reports the same pose with yaw and roll turned by 180 (and the
// pitch mirrored), so writing the reported yaw and roll back beside the new pitch would flip the
// object every frame. While nobody else has turned the object since the last write, the yaw and
// roll of that write are kept; a turn made meanwhile is taken from the reported angles.
class FullTurnX final : public FrameRoutine {
 public:
  FullTurnX(SceneObject& target, float duration) : target_(target), duration_(duration) {}

  Wait Step(const FrameClock& clock) override {
    SceneObject* o = target_.Get();
    if (!o) return Wait::Done();
    if (!started_) {
      started_ = true;
      startRotation_ = o->EulerAngles().x;
      endRotation_ = startRotation_ + 360.0f;
      t_ = 0.0f;
    }
    // A duration of 0 or less (or too small to divide by) ends here at once, where it started.
    if (!(t_ < duration_) || std::isinf(1.0f / duration_)) return Wait::Done();
    t_ += clock.deltaTime;
    const float x = std::fmod(Lerp(startRotation_, endRotation_, t_ / duration_), 360.0f);
    Vec3 e = o->EulerAngles();
    if (wrote_ && o->Rotation() == lastPose_) e = lastWrite_;
    lastWrite_ = {x, e.y, e.z};
    o->SetEulerAngles(lastWrite_);
    lastPose_ = o->Rotation();
    wrote_ = true;
    return Wait::NextFrame();
  }

 private:
  Ref<SceneObject> target_;
  float duration_;
  bool started_ = false;
  float startRotation_ = 0.0f;
  float endRotation_ = 0.0f;
  float t_ = 0.0f;
  bool wrote_ = false;
  Vec3 lastWrite_;
  glm::quat lastPose_{1.0f, 0.0f, 0.0f, 0.0f};
};

RoutinePtr MakeAccuracyTween(SceneObject& o, Vec3 goal, float time, float accuracy,
                             AccuracyTween::Kind kind) {
  return std::make_unique<AccuracyTween>(o, goal, time, accuracy, kind);
}

}  // namespace

RoutinePtr LerpFunctions::lerpByTime(SceneObject& objectToMove, Vec3 targetPos, float time,
                                     float accuracy) {
  return MakeAccuracyTween(objectToMove, targetPos, time, accuracy,
                           {Channel::LocalPosition, false, false});
}

RoutinePtr LerpFunctions::lerpByTimeNotLocal(SceneObject& objectToMove, Vec3 targetPos, float time,
                                             float accuracy) {
  return MakeAccuracyTween(objectToMove, targetPos, time, accuracy,
                           {Channel::Position, false, false});
}

RoutinePtr LerpFunctions::moveXByTime(SceneObject& objectToMove, float targetX, float time,
                                      float accuracy) {
  return std::make_unique<MoveX>(objectToMove, targetX, time, accuracy);
}

RoutinePtr LerpFunctions::smoothMoveByTime(SceneObject& objectToMove, Vec3 end_pos, float time) {
  return std::make_unique<ClockMove>(objectToMove, end_pos, time);
}

RoutinePtr LerpFunctions::Walking(SceneObject& transform, Vec3 to, float time,
                                  float /*accuracy: the walk always ends on its goal*/) {
  return std::make_unique<GoalMove>(transform, to, time, Channel::LocalPosition, false);
}

RoutinePtr LerpFunctions::Move_Routine(SceneObject& transform, Vec3 to, float time) {
  return std::make_unique<GoalMove>(transform, to, time, Channel::LocalPosition, true);
}

RoutinePtr LerpFunctions::Move_RoutineNotLocal(SceneObject& transform, Vec3 to, float time) {
  return std::make_unique<GoalMove>(transform, to, time, Channel::Position, true);
}

RoutinePtr LerpFunctions::smoothMove(SceneObject& objectToMove, Vec3 targetPos, float speed,
                                     float accuracy) {
  return std::make_unique<FractionMove>(objectToMove, targetPos, speed, accuracy);
}

RoutinePtr LerpFunctions::rotateAccurately(SceneObject& objectToRotate, Vec3 targetRotate,
                                           float time, float accuracy) {
  return std::make_unique<ShortTurn>(objectToRotate, targetRotate, time, accuracy);
}

RoutinePtr LerpFunctions::Rotate(SceneObject& obj, float duration) {
  return std::make_unique<FullTurnX>(obj, duration);
}

RoutinePtr LerpFunctions::scaleByTime(SceneObject& objectToScale, Vec3 targetScale, float time,
                                      float accuracy) {
  return MakeAccuracyTween(objectToScale, targetScale, time, accuracy,
                           {Channel::LocalScale, false, false});
}

RoutinePtr LerpFunctions::rotateByTime(SceneObject& objectToRotate, Vec3 targetRotate, float time,
                                       float accuracy) {
  return MakeAccuracyTween(objectToRotate, targetRotate, time, accuracy,
                           {Channel::Euler, true, false});
}

RoutinePtr LerpFunctions::localEulerByTime(SceneObject& objectToRotate, Vec3 targetRotate,
                                           float time, float accuracy) {
  return MakeAccuracyTween(objectToRotate, targetRotate, time, accuracy,
                           {Channel::LocalEuler, true, false});
}

RoutinePtr LerpFunctions::PrankRotateCamera(SceneObject& objectToRotate, Vec3 targetRotate,
                                            float time, float accuracy) {
  return MakeAccuracyTween(objectToRotate, targetRotate, time, accuracy,
                           {Channel::Euler, true, true});
}

}  // namespace prank
