// The fade and value routines of LerpFunctions: colour alpha of widgets and sprites, sound
// volume, fill amount, widget width, a bare number and a counting text label.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/audio/sound_source.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/scene/handle.h"
#include "platform/scene/scene_object.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"
#include "tween/lerp_functions.h"
#include "tween/timed_tween.h"

namespace prank {

namespace {

// When a fade stops: while the live alpha is more than 0.01 away from the goal, above it, or
// below it.
enum class FadeUntil : std::uint8_t { Near, DownTo, UpTo };

bool FadeGoesOn(FadeUntil until, float alpha, float goal) {
  switch (until) {
    case FadeUntil::Near:
      return std::fabs(alpha - goal) > 0.01f;
    case FadeUntil::DownTo:
      return alpha > goal;
    case FadeUntil::UpTo:
      return alpha < goal;
  }
  return false;
}

// Moves the alpha of T::color linearly from its value at the start to the goal. Red, green and
// blue are read from the live colour at every write, so changes made meanwhile survive.
template <class T>
class AlphaFade final : public TimedTween<AlphaFade<T>, T> {
 public:
  AlphaFade(T& s, float time, float goal, FadeUntil until, const char* startLine = nullptr)
      : TimedTween<AlphaFade<T>, T>(s, time), goal_(goal), until_(until), startLine_(startLine) {}

  void Announce() {
    if (startLine_) Log::Write(startLine_);
  }
  void Capture(T& s) { startAlpha_ = s.color.a; }
  bool Ended(T& s) const { return !FadeGoesOn(until_, s.color.a, goal_); }
  void Apply(T& s, float ratio) {
    Rgba c = s.color;
    c.a = TowardGoal(startAlpha_, goal_, ratio);
    s.color = c;
  }

 private:
  float goal_;
  FadeUntil until_;
  const char* startLine_;
  float startAlpha_ = 0.0f;
};

template <class T>
RoutinePtr MakeFade(T& s, float time, float goal, FadeUntil until) {
  return std::make_unique<AlphaFade<T>>(s, time, goal, until);
}

// Eases one float field of a component from its value at the start to the goal, ending when
// the live value is within tolerance of it.
template <class T, float T::*Member>
class FieldEase final : public TimedTween<FieldEase<T, Member>, T> {
 public:
  FieldEase(T& target, float goal, float time, float tolerance)
      : TimedTween<FieldEase<T, Member>, T>(target, time), goal_(goal), tolerance_(tolerance) {}

  void Capture(T& t) { beg_ = t.*Member; }
  bool Ended(T& t) const { return !(std::fabs(goal_ - t.*Member) > tolerance_); }
  void Apply(T& t, float ratio) { t.*Member = TowardGoal(beg_, goal_, ratio); }

 private:
  float goal_;
  float tolerance_;
  float beg_ = 0.0f;
};

// Eases its own copy of a number, which nobody else can read: only the time it runs matters.
class OwnFloatEase final : public FrameRoutine {
 public:
  OwnFloatEase(float start, float end, float time) : start_(start), end_(end), time_(time) {}

  Wait Step(const FrameClock& clock) override {
    if (!started_) {
      started_ = true;
      pace_.Begin(time_);
      beg_ = start_;
    }
    if (!(std::fabs(end_ - start_) > 0.01f)) return Wait::Done();
    if (pace_.instant) return Wait::Done();
    pace_.Advance(clock.deltaTime);
    start_ = TowardGoal(beg_, end_, pace_.ratio);
    return Wait::NextFrame();
  }

 private:
  float start_;
  float end_;
  float time_;
  bool started_ = false;
  TweenPace pace_;
  float beg_ = 0.0f;
};

// Each frame closes the fraction speed of the remaining width; the height is left alone.
class WidthApproach final : public FrameRoutine {
 public:
  WidthApproach(UiRect& obj, float to, float speed, float accuracy)
      : obj_(obj), to_(to), speed_(speed), accuracy_(accuracy) {}

  Wait Step(const FrameClock&) override {
    UiRect* r = obj_.Get();
    if (!r) return Wait::Done();
    if (!(std::fabs(r->width - to_) > accuracy_)) return Wait::Done();
    r->width = Lerp(r->width, to_, speed_);
    return Wait::NextFrame();
  }

 private:
  Ref<UiRect> obj_;
  float to_;
  float speed_;
  float accuracy_;
};

// A counter that moves one plus a tenth of the remaining distance each frame and shows the
// running value on the object's text label. Without a label it counts on and shows nothing, so
// it takes the same frames either way; a label added meanwhile shows the count from then on.
class CountingLabel final : public FrameRoutine {
 public:
  CountingLabel(SceneObject& t, std::int32_t from, std::int32_t to) : t_(t), from_(from), to_(to) {}

  Wait Step(const FrameClock&) override {
    SceneObject* o = t_.Get();
    if (!o) return Wait::Done();
    if (from_ == to_) return Wait::Done();
    // Wide arithmetic: the distance between two 32-bit values may not fit in 32 bits. The new
    // value never passes to_, so it fits again.
    const std::int64_t from = from_;
    const std::int64_t to = to_;
    const std::int64_t d = std::llabs(to - from);
    std::int64_t next = to < from ? from - 1 - d / 10 : from + 1 + d / 10;
    if (std::llabs(to - next) <= 1) next = to;
    from_ = static_cast<std::int32_t>(next);
    if (TextLabel* label = o->GetComponent<TextLabel>()) {
      char digits[16];
      const auto end = std::to_chars(digits, digits + sizeof digits, from_).ptr;
      label->text.assign(digits, end);
    }
    return Wait::NextFrame();
  }

 private:
  Ref<SceneObject> t_;
  std::int32_t from_;
  std::int32_t to_;
};

}  // namespace

RoutinePtr LerpFunctions::alphaToZero(ImageWidget& s, float time) {
  return MakeFade(s, time, 0.0f, FadeUntil::DownTo);
}

RoutinePtr LerpFunctions::alphaToZeroRaw(TextureWidget& s, float time, float limit) {
  return MakeFade(s, time, limit, FadeUntil::DownTo);
}

RoutinePtr LerpFunctions::alphaToOneRaw(TextureWidget& s, float time) {
  return MakeFade(s, time, 1.0f, FadeUntil::UpTo);
}

RoutinePtr LerpFunctions::alphaToZeroSprite(SceneSprite& s, float time) {
  return MakeFade(s, time, 0.0f, FadeUntil::DownTo);
}

RoutinePtr LerpFunctions::alphaToOneSprite(SceneSprite& s, float time) {
  return MakeFade(s, time, 1.0f, FadeUntil::UpTo);
}

RoutinePtr LerpFunctions::alphaToFloatSprite(SceneSprite& s, float dest, float time) {
  return MakeFade(s, time, dest, FadeUntil::UpTo);
}

RoutinePtr LerpFunctions::alphaToZeroText(TextLabel& s, float time) {
  return MakeFade(s, time, 0.0f, FadeUntil::DownTo);
}

RoutinePtr LerpFunctions::alphaToOneText(TextLabel& s, float time) {
  return MakeFade(s, time, 1.0f, FadeUntil::UpTo);
}

RoutinePtr LerpFunctions::alphaToOne(ImageWidget& s, float time) {
  return MakeFade(s, time, 1.0f, FadeUntil::UpTo);
}

RoutinePtr LerpFunctions::fromAlphaToAlpha(ImageWidget& s, float /*from: the live alpha rules*/,
                                           float to, float time) {
  return std::make_unique<AlphaFade<ImageWidget>>(s, time, to, FadeUntil::Near,
                                                  "from alpha to alpha");
}

RoutinePtr LerpFunctions::smoothFloat(float start, float end, float time) {
  return std::make_unique<OwnFloatEase>(start, end, time);
}

RoutinePtr LerpFunctions::smoothAudioFloat(SoundSource& start, float end, float time) {
  return std::make_unique<FieldEase<SoundSource, &SoundSource::volume>>(start, end, time, 0.01f);
}

RoutinePtr LerpFunctions::smoothFillAmount(ImageWidget& img, float am, float time) {
  return std::make_unique<FieldEase<ImageWidget, &ImageWidget::fillAmount>>(img, am, time, 0.001f);
}

RoutinePtr LerpFunctions::smoothChangeSizeDelta(UiRect& obj, float to, float speed,
                                                float accuracy) {
  return std::make_unique<WidthApproach>(obj, to, speed, accuracy);
}

RoutinePtr LerpFunctions::smoothNumberChange(SceneObject& t, std::int32_t from, std::int32_t to,
                                             std::int32_t /*speed: the pace is fixed*/) {
  return std::make_unique<CountingLabel>(t, from, to);
}

}  // namespace prank
